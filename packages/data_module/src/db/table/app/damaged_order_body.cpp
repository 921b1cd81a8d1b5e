/*
 * Recovers what it can from a sale's damaged JSON body, in two independent ways. The first
 * searches the raw text for a named list and parses its objects one at a time, so elements ahead
 * of the damage come out even when the whole text does not parse. The second decodes the bytes
 * with marks for the unreadable ones, parses the whole, nulls or drops the marked texts while
 * noting their paths, and only then judges whether the remaining fields still support the sale.
 * Values are handed on as text, whether the JSON held strings or numbers.
 */
#include "data_module/src/db/table/app/damaged_order_body.h"

#include "core_base/src/helper/decimal.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <cctype>
#include <optional>

namespace data_module {

namespace {

using DamagedBodyJson = nlohmann::json;

// The cast matters: a negative char, as bytes above 127 can be, is undefined input for isspace.
void damagedBodySkipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
}

// Where the object starting at `at` ("{") ends, just past its "}"; none when the text ends first.
std::optional<std::size_t> damagedBodyObjectEnd(std::string_view text, std::size_t at) {
    // Only braces outside quoted texts count. In {"a":"}"} the inner brace is passed over and the
    // answer is nine characters past the start.
    int depth = 0;
    bool inText = false;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            // An escape takes the next character with it, so an escaped quote does not end the
            // text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            // The caller starts on an opening brace, so depth is 1 after the first character and
            // reaches zero at its partner.
            return i + 1;
        }
    }
    return std::nullopt;
}

// The objects of the list under `key`, each parsed alone, until one does not read.
std::vector<DamagedBodyJson> damagedBodyObjects(std::string_view text, std::string_view key, bool& whole) {
    // Stays false on every early return, so a missing key differs from a list that is present but
    // empty: both give no objects, but only the latter is whole.
    whole = false;
    std::vector<DamagedBodyJson> objects;
    const std::string quoted = "\"" + std::string(key) + "\"";
    auto at = text.find(quoted);
    if (at == std::string_view::npos) return objects;
    at += quoted.size();
    damagedBodySkipBlanks(text, at);
    if (at >= text.size() || text[at] != ':') return objects;
    ++at;
    damagedBodySkipBlanks(text, at);
    if (at >= text.size() || text[at] != '[') return objects;
    ++at;
    for (;;) {
        damagedBodySkipBlanks(text, at);
        if (at < text.size() && text[at] == ']') {
            whole = true;
            return objects;
        }
        // A comma is required between objects, and an object after each comma. For [{},] the first
        // object is kept, then the closing bracket stands where a brace is needed, so the list is
        // not whole.
        if (!objects.empty()) {
            if (at >= text.size() || text[at] != ',') return objects;
            ++at;
            damagedBodySkipBlanks(text, at);
        }
        if (at >= text.size() || text[at] != '{') return objects;
        const auto end = damagedBodyObjectEnd(text, at);
        if (!end) return objects;
        // Exceptions are off: a failed parse gives a discarded value, which the object test below
        // turns away. Bytes that are not valid UTF-8 fail the parse too, so such an element ends
        // the list.
        auto object = DamagedBodyJson::parse(text.substr(at, *end - at), nullptr, false);
        if (!object.is_object()) return objects;
        objects.push_back(std::move(object));
        at = *end;
    }
}

// A number comes back in its JSON form, so 1.50 reads as "1.5". A missing key, null, boolean or
// nested value gives an empty text.
std::string damagedBodyText(const DamagedBodyJson& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number()) return found->dump();
    return {};
}

}  // namespace

DamagedOrderList<DamagedOrderLine> damagedOrderLines(std::string_view body) {
    DamagedOrderList<DamagedOrderLine> lines;
    // The call sets whole through the reference before the loop visits an element. An object
    // lacking a field still yields a line, with that field empty.
    for (const auto& line : damagedBodyObjects(body, "posInfoList", lines.whole))
        lines.read.push_back({.name = damagedBodyText(line, "goodsName"),
                              .goodsId = damagedBodyText(line, "goodsId"),
                              .quantity = damagedBodyText(line, "nums"),
                              .total = damagedBodyText(line, "total")});
    return lines;
}

DamagedOrderList<DamagedOrderPayment> damagedOrderPayments(std::string_view body) {
    DamagedOrderList<DamagedOrderPayment> payments;
    for (const auto& payment : damagedBodyObjects(body, "settlementList", payments.whole))
        payments.read.push_back({.method = damagedBodyText(payment, "paymentTypeDesc"),
                                 .amount = damagedBodyText(payment, "amount")});
    return payments;
}

namespace {

using SalvageJson = nlohmann::ordered_json;  // the body keeps its keys' order

// An empty answer does not tell a missing key from an empty text, so callers test damagedBodyReads
// first.
std::string salvageText(const SalvageJson& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number()) return found->dump();
    return {};
}

// What a byte that is no text is read as: a text holding it was damaged.
constexpr std::string_view kDamagedBodyMark = "\xEF\xBF\xBD";

// A text that held the replacement character before it was decoded counts as damaged too; by now
// the two look alike.
bool damagedBodyHasMark(const std::string& text) {
    return text.find(kDamagedBodyMark) != std::string::npos;
}

// Leaves out every damaged text (a value as null, a key with its value) and names its path.
void damagedBodyDropMarked(SalvageJson& node, const std::string& path, std::vector<std::string>& missing) {
    if (node.is_object()) {
        // Erasing while iterating would invalidate the loop's iterators, so marked keys are
        // collected and removed afterwards. What lies under such a key is not searched, and its
        // path ends in a question mark.
        std::vector<std::string> dropped;
        for (auto& [key, value] : node.items()) {
            const std::string at = path + "/" + key;
            if (damagedBodyHasMark(key)) {
                dropped.push_back(key);
                missing.push_back(path + "/?");
                continue;
            }
            if (value.is_string() && damagedBodyHasMark(value.get<std::string>())) {
                value = nullptr;  // the body writes its keys, null ones too
                missing.push_back(at);
                continue;
            }
            damagedBodyDropMarked(value, at, missing);
        }
        for (const auto& key : dropped) node.erase(key);
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            auto& value = node[i];
            if (value.is_string() && damagedBodyHasMark(value.get<std::string>())) {
                // The element is nulled and not erased, so the indexes in later paths still match
                // the body.
                value = nullptr;
                missing.push_back(path + "/" + std::to_string(i));
                continue;
            }
            damagedBodyDropMarked(value, path + "/" + std::to_string(i), missing);
        }
    }
}

// A null left by damagedBodyDropMarked does not read, which is how a dropped text leads to a
// refusal. An empty string does read.
bool damagedBodyReads(const SalvageJson& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && (found->is_string() || found->is_number());
}

// The elements' `key` added up; none when one of them lacks it.
std::optional<core_module::Decimal> damagedBodySum(const SalvageJson& list, const char* key) {
    // An empty list adds up to zero, so a sale without payments passes only when the form's amount
    // is zero as well.
    core_module::Decimal sum = core_module::parseDecimalOrZero("0");
    for (const auto& element : list) {
        if (!element.is_object() || !damagedBodyReads(element, key)) return std::nullopt;
        sum = sum + core_module::parseDecimalOrZero(salvageText(element, key));
    }
    return sum;
}

bool damagedBodyEqual(const core_module::Decimal& sum, const SalvageJson& form, const char* key) {
    return core_module::compare(sum, core_module::parseDecimalOrZero(salvageText(form, key))) == 0;
}

// Expects the marked texts to be dropped already. The first check that fails decides the answer:
// identity, then lines, then payments.
SalvageRefusal damagedBodyRefusal(const SalvageJson& order) {
    const auto form = order.find("form");
    if (form == order.end() || !form->is_object()) return SalvageRefusal::identity;
    if (!damagedBodyReads(*form, "number") || !damagedBodyReads(*form, "paymentRequestId"))
        return SalvageRefusal::identity;
    const auto lines = order.find("posInfoList");
    if (lines == order.end() || !lines->is_array() || lines->empty()) return SalvageRefusal::lines;
    for (const auto& line : *lines)
        if (!line.is_object() || !damagedBodyReads(line, "goodsId") || !damagedBodyReads(line, "nums"))
            return SalvageRefusal::lines;
    // a line's total stands beside its promotions and taxes: the lines add up when each tells it
    if (!damagedBodySum(*lines, "total")) return SalvageRefusal::lines;
    const auto payments = order.find("settlementList");
    if (payments == order.end() || !payments->is_array()) return SalvageRefusal::payments;
    const auto paid = damagedBodySum(*payments, "amount");
    if (!paid) return SalvageRefusal::payments;
    // what the payments came to, as the form keeps it; a form of no paid amount keeps what was due
    const char* kept = damagedBodyReads(*form, "paidAmount") ? "paidAmount" : "actual";
    // Payments of 30 and 20 match a kept 50 and are refused against a kept 60. A paid amount
    // nulled as damaged makes the comparison use "actual".
    if (!damagedBodyReads(*form, kept) || !damagedBodyEqual(*paid, *form, kept))
        return SalvageRefusal::payments;
    return SalvageRefusal::none;
}

}  // namespace

SalvagedOrderBody salvagedOrderBody(std::string_view body) {
    SalvagedOrderBody salvaged;
    // bytes that are no text become marks; the structure around them must still parse
    const auto text =
        QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size())).toUtf8().toStdString();
    auto order = SalvageJson::parse(text, nullptr, false);
    if (!order.is_object()) {
        salvaged.refusal = SalvageRefusal::shape;
        return salvaged;
    }
    // Must run before the refusal is judged, or marked texts would still count as readable.
    damagedBodyDropMarked(order, "", salvaged.missing);
    salvaged.refusal = damagedBodyRefusal(order);
    // Filled even when the sale is refused, so callers must ask sendable() and not just look for a
    // body. The decoding above left valid UTF-8, without which dump would throw.
    salvaged.body = order.dump();
    return salvaged;
}

const char* salvageRefusalText(SalvageRefusal refusal) {
    switch (refusal) {
        case SalvageRefusal::none:
            return "";
        case SalvageRefusal::shape:
            return "shape";
        case SalvageRefusal::identity:
            return "identity";
        case SalvageRefusal::lines:
            return "lines";
        case SalvageRefusal::payments:
            return "payments";
    }
    // Reached only by a value outside the enumerators.
    return "shape";
}

}  // namespace data_module
