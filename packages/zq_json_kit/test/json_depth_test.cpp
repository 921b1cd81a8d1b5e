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

}  // namespace
}  // namespace zq_json_kit
