/*
 * Checks the limits put on a JSON text: nesting depth, rows in a list and values in all. The
 * parsing test goes through both parsers, while the other two call the text scans directly with
 * small limits, so that each edge can be written out by hand.
 */
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace zq_json_kit {
namespace {

// For 3 levels this is "[[[]]]", valid JSON exactly that deep.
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
        // Cut to 40 characters, or a failure would print 100000 brackets.
        SCOPED_TRACE(c.text.substr(0, 40));
        // A refusal is a discarded value, not an exception, and both parsers must agree on each
        // text.
        EXPECT_EQ(!parseJsonText(c.text).is_discarded(), c.read);
        EXPECT_EQ(!parsePlainJsonText(c.text).is_discarded(), c.read);
    }
    // Members keep the order of the text; a map sorted by key would begin with "a".
    EXPECT_EQ(parseJsonText(R"({"b":1,"a":2})").begin().key(), "b");
}

// Brackets inside strings don't count, however the string's quotes and backslashes are escaped.
TEST(JsonDepthTest, TheTextsDepthIsThatOfItsBracketsOutsideStrings) {
    struct Case {
        std::string text;
        int limit;
        bool deeper;
    };
    // In the third row the escaped backslash leaves the next quote to close the string, so the
    // lists after it count and reach depth 3. In the fourth an escaped quote follows the
    // backslash, the string goes on, and only depth 2 is reached.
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

// Every value counts, rows of a list as members of a map, scalars as lists and maps; what is inside
// a text does not. Limits of 3 rows and 6 values.
TEST(JsonDepthTest, TheRowAndValueLimitsCountEveryValue) {
    // The outermost value itself is not counted: [[1,2],[3,4]] holds two lists and four numbers,
    // exactly the 6 allowed, and [[1,2],[3,4],[5]] holds 3 + 5 = 8.
    const struct {
        const char* text;
        JsonTextFault fault;
    } cases[] = {
        {"[1,2,3]", JsonTextFault::none},
        {"[1,2,3,4]", JsonTextFault::tooManyRows},
        {R"(["a", "b" , "c","d"])", JsonTextFault::tooManyRows},
        {"[{},[],null,true]", JsonTextFault::tooManyRows},
        {R"({"a":1,"b":2,"c":3,"d":4})", JsonTextFault::none},  // members are no rows
        {R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7})", JsonTextFault::tooManyValues},
        {"[[1,2],[3,4],[5]]", JsonTextFault::tooManyValues},
        {"[[1,2],[3,4]]", JsonTextFault::none},
        {R"(["1,2,3,4,5,6,7,8"])", JsonTextFault::none},
        {"[ ]", JsonTextFault::none},
        {"{\n}", JsonTextFault::none},
        {"7", JsonTextFault::none},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonTextFault(c.text, kMaxJsonDepth, 3, 6), c.fault) << c.text;
}

}  // namespace
}  // namespace zq_json_kit
