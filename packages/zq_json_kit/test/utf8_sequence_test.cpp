#include "zq_json_kit/src/utf8_sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace zq_json_kit {
namespace {

// Every length, the bounds of each lead's second byte, and a tail cut short against one broken.
TEST(Utf8SequenceTest, ReadsTheFirstSequenceOfAText) {
    struct Case {
        std::string text;
        int length;
    };
    const Case cases[] = {
        {"a", 1},
        {std::string("\0x", 2), 1},
        {"\x7f", 1},
        {"\xC3\xA9 rest", 2},
        {"\xE5\x8F\xAF", 3},
        {"\xF0\x9F\x98\x80", 4},
        {"\xE0\xA0\x80", 3},      // lowest three-byte form
        {"\xED\x9F\xBF", 3},      // last before the surrogates
        {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF
        {"", kUtf8Incomplete},
        {"\xC3", kUtf8Incomplete},
        {"\xE5\x8F", kUtf8Incomplete},
        {"\xF0\x9F\x98", kUtf8Incomplete},
        {"\xE0\xA0", kUtf8Incomplete},
        {"\x80", kUtf8Malformed},      // a continuation byte first
        {"\xC0\x80", kUtf8Malformed},  // overlong NUL
        {"\xC1\xBF", kUtf8Malformed},  // overlong
        {"\xF5\x80\x80\x80", kUtf8Malformed},
        {"\xFF", kUtf8Malformed},
        {"\xC3\x41", kUtf8Malformed},      // broken before the end
        {"\xE0\x80", kUtf8Malformed},      // overlong, though cut short
        {"\xE0\x9F\xBF", kUtf8Malformed},  // overlong
        {"\xED\xA0\x80", kUtf8Malformed},  // a surrogate
        {"\xED\xA0", kUtf8Malformed},      // a surrogate, though cut short
        {"\xF0\x8F\xBF\xBF", kUtf8Malformed},
        {"\xF4\x90\x80\x80", kUtf8Malformed},
        {"\xE5\x41\x8F", kUtf8Malformed},
        {"\xF0\x9F\x98\x41", kUtf8Malformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(utf8SequenceLength(c.text), c.length);
    }
}

}  // namespace
}  // namespace zq_json_kit
