#pragma once

#include "json_test_support.h"
#include "tests/support/test_paths.h"

#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace data_module::testing {

// A seed answer of tools/devserver; a missing file fails the test and reads as null.
inline Json seed(const std::string& file) {
    const auto path = pavu_test::sourceDir() / "tools/devserver/seed" / file;
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << "no seed " << path;
        return nullptr;
    }
    return Json::parse(in);
}

// fromJson, then toJson, as JSON text; "fails: <reason>" when either raises.
template <class E>
std::string rewritten(const Json& input) {
    try {
        return E::fromJson(input).toJson().dump();
    } catch (const std::exception& e) {
        return std::string("fails: ") + e.what();
    }
}

using Writers = std::map<std::string, std::function<std::string(const Json&)>>;

struct RewriteCase {
    const char* type;
    const char* input;
    const char* written;  // exact JSON text (key order counts), or the start of "fails: ..."
};

inline void expectRewrites(const Writers& writers, std::span<const RewriteCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " from " + c.input);
        const std::string written = writers.at(c.type)(Json::parse(c.input));
        if (std::string_view(c.written).rfind("fails: ", 0) == 0) {
            EXPECT_EQ(written.rfind(c.written, 0), 0u) << written;
        } else {
            EXPECT_EQ(written, c.written);
        }
    }
}

// The keys of a written map, comma-separated, in their order.
inline std::string keysOf(const Json& map) {
    std::string keys;
    for (const auto& [key, value] : map.items()) keys += (keys.empty() ? "" : ",") + key;
    return keys;
}

// Key order and defaults of a new record: every key listed, in order; the keys of `nonNull`
// hold those values, every other key is null.
template <class E>
void expectEmptyWrite(const char* keys, const char* nonNull = "{}") {
    SCOPED_TRACE(std::string(E::kName));
    const Json written = E::fromJson(Json::object()).toJson();
    EXPECT_EQ(keysOf(written), keys);
    EXPECT_EQ(E{}.toJson(), written) << "a new record and one read from {} differ";
    const Json expected = Json::parse(nonNull);
    for (const auto& [key, value] : written.items()) {
        SCOPED_TRACE(key);
        auto it = expected.find(key);
        if (it == expected.end())
            EXPECT_TRUE(value.is_null()) << value.dump();
        else
            EXPECT_EQ(value, *it);
    }
}

}  // namespace data_module::testing
