#include "core_base/src/helper/assign_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace core_module {
namespace {

// Every length the inline copies take (0 to 16) and past it, over a text of every length, short
// or held on the heap, from a text or a view into a longer one: the text is the one given, with
// nothing of the earlier one left.
TEST(AssignText, WritesTheGivenTextOverATextOfAnyLength) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (std::size_t earlier = 0; earlier <= 20; ++earlier) {
        for (std::size_t given = 0; given <= 20; ++given) {
            SCOPED_TRACE("earlier " + std::to_string(earlier) + ", given " + std::to_string(given));
            const std::string expected = letters.substr(0, given);
            std::string fromText(earlier, '#');
            assignText(fromText, expected);
            EXPECT_EQ(fromText, expected);
            EXPECT_EQ(fromText.c_str()[fromText.size()], '\0');
            std::string fromView(earlier, '#');
            assignText(fromView, std::string_view(letters.data(), given));
            EXPECT_EQ(fromView, expected);
            EXPECT_EQ(fromView.c_str()[fromView.size()], '\0');
        }
    }
}

TEST(AssignText, AnAbsentTextIsGivenOrDroppedAsTheOtherIs) {
    struct Case {
        std::optional<std::string> earlier;
        std::optional<std::string> given;
    };
    const Case kCases[] = {
        {std::nullopt, std::nullopt},
        {std::nullopt, "VAT"},
        {"GST", std::nullopt},
        {"GST", "VAT"},
        {"", "CGST 9"},
        {"a longer code than sixteen", "x"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.earlier.value_or("(none)") + " <- " + c.given.value_or("(none)"));
        std::optional<std::string> text = c.earlier;
        assignText(text, c.given);
        EXPECT_EQ(text, c.given);
    }
}

}  // namespace
}  // namespace core_module
