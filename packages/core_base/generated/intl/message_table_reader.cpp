/*
 * Reads a message table with a streaming JSON parse and checks the order of its keys. The parser
 * calls the handler for each token; key() holds a key until string() pairs it with its text and
 * appends a row. A handler that returns false stops the parse, and the reader then returns an
 * error without rows.
 */
#include "core_base/generated/intl/message_table_reader.h"

#include <nlohmann/json.hpp>

namespace core_module::intl {

namespace {

// Accepts exactly one flat object of strings; anything else stops the parse.
class TableSax final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<MessageRow> rows;
    std::string error;

    bool null() override { return reject("a value that is not text"); }
    bool boolean(bool) override { return reject("a value that is not text"); }
    bool number_integer(number_integer_t) override { return reject("a value that is not text"); }
    bool number_unsigned(number_unsigned_t) override { return reject("a value that is not text"); }
    bool number_float(number_float_t, const string_t&) override { return reject("a value that is not text"); }
    bool binary(binary_t&) override { return reject("a value that is not text"); }

    bool string(string_t& value) override {
        // Depth 1 is inside the table object. A document that is just "abc" arrives at depth 0 and
        // is refused.
        if (depth_ != 1 || !key_) return reject("text outside the table object");
        rows.emplace_back(std::move(*key_), std::move(value));
        key_.reset();
        return true;
    }
    bool key(string_t& value) override {
        key_ = std::move(value);
        return true;
    }
    bool start_object(std::size_t) override {
        // started_ stays true after the object closes, while depth_ goes back to 0.
        if (depth_ != 0 || started_) return reject("a nested object");
        started_ = true;
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return reject("an array"); }
    // Not reached in a parse, since start_array() has already stopped it.
    bool end_array() override { return false; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        error = "not valid JSON at byte " + std::to_string(position) + ": " + ex.what();
        return false;
    }

    bool sawObject() const { return started_; }

private:
    // Keeps the first error. The key is still pending when its value is refused, so {"a": 1}
    // reports "a value that is not text at key "a"" with the table named in front.
    bool reject(const std::string& what) {
        if (error.empty())
            error = "the table holds " + what + (key_ ? " at key \"" + *key_ + "\"" : std::string());
        return false;
    }

    int depth_ = 0;
    bool started_ = false;
    std::optional<std::string> key_;
};

}  // namespace

MessageTableRead readMessageTable(std::string_view json) {
    TableSax sax;
    const bool ok = nlohmann::json::sax_parse(json.begin(), json.end(), &sax);
    // Rows gathered before a failure are dropped, so a caller gets either the whole table or an
    // error.
    if (!ok || !sax.sawObject()) {
        return {{}, sax.error.empty() ? std::string("the table is not a JSON object") : sax.error};
    }
    return {std::move(sax.rows), std::nullopt};
}

std::optional<std::string> checkTableOrder(const std::vector<MessageRow>& rows) {
    // Comparing neighbours is enough for the whole list. With a, c, b the third row fails against
    // c; an empty list or a single row passes.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& previous = rows[i - 1].first;
        const auto& key = rows[i].first;
        if (previous == key) return "key \"" + key + "\" appears twice";
        if (!(previous < key)) return "key \"" + key + "\" stands after \"" + previous + "\"";
    }
    return std::nullopt;
}

}  // namespace core_module::intl
