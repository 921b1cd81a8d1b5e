#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace zq_json_kit {
namespace {

std::string nestedLists(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

TEST(JsonDepthTest, TextsAreParsedUpToTheLimitAndRefusedPastItOrWhenNoJson) {
    struct Case {
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {R"({"a":[1,{"b":"[[[["}]})", true},
        {nestedLists(kMaxJsonDepth), true},
        {nestedLists(kMaxJsonDepth + 1), false},
        {"[" + nestedLists(100000) + "]", false},
        {R"({"a": )" + std::string(100000, '{'), false},
        {"not json", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(!parseJsonText(c.text).is_discarded(), c.read);
        EXPECT_EQ(!parsePlainJsonText(c.text).is_discarded(), c.read);
    }
    EXPECT_EQ(parseJsonText(R"({"b":1,"a":2})").begin().key(), "b");
}

// Brackets inside strings don't count, however the string's quotes and backslashes are escaped.
TEST(JsonDepthTest, TheTextsDepthIsThatOfItsBracketsOutsideStrings) {
    struct Case {
        std::string text;
        int limit;
        bool deeper;
    };
    const Case cases[] = {
        {R"(["[[[["])", 1, false},
        {R"(["\"[[[["])", 1, false},
        {R"(["\\", [[]]])", 2, true},
        {R"(["\\\"[[", []])", 2, false},
        {R"(["\\\\", [[]]])", 2, true},
        {R"({"a\"{": "}", "b": {"c": [1]}})", 2, true},
        {R"({"a\"{": "}", "b": {"c": [1]}})", 3, false},
        {R"(["unended [[[[)", 1, false},
        {R"([[]]"[[)", 1, true},
        {"", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(jsonTextDeeperThan(c.text, c.limit), c.deeper);
    }
}

}  // namespace
}  // namespace zq_json_kit
