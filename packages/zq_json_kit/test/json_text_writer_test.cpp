#include "zq_json_kit/src/json_text_writer.h"

#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zq_json_kit {
namespace {

std::string writtenText(const std::string& value) {
    JsonTextWriter writer(1);  // grows on the first text
    writer.text(value);
    return writer.take();
}

std::string treeText(const std::string& value) {
    return compactJsonText(Json(value));
}

// Texts the tree's dump treats specially: escapes, control bytes, UTF-8 of every length and the
// malformed sequences it replaces.
TEST(JsonTextWriterTest, TextsReadAsTheTreeDumpsThem) {
    const std::vector<std::string> cases = {
        "",
        "plain",
        "quote \" and backslash \\",
        std::string("nul \0 inside", 12),
        "\b\t\n\f\r",
        "\x01\x1f\x7f",
        "/ stays",
        "Caf\xc3\xa9 \xe6\x94\xb6\xe9\x93\xb6 \xf0\x9f\x98\x80",  // 2, 3 and 4 bytes
        "\xef\xbf\xbd already a replacement",
        "\xc3",              // cut short at the end
        "\xe6\x94",          // cut short at the end
        "a\xffz",            // never a UTF-8 byte
        "\xc0\xaf",          // overlong
        "\xe0\x80\xaf",      // overlong
        "\xed\xa0\x80",      // a surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xf5\x80\x80\x80",  // no lead byte
        "\x80 lone continuation",
        "\xc3\xa9\xc3",             // good then cut short
        "\xe6\x94\x41 then ascii",  // cut short by an ASCII byte
        "\xf0\x9f\x98 short four",
        "mixed \n \xe6\x94\xb6 \xff \"",
    };
    for (const auto& value : cases)
        EXPECT_EQ(writtenText(value), treeText(value))
            << Json(value).dump(-1, ' ', true, Json::error_handler_t::replace);
}

// Random byte strings, weighted toward the bytes that matter: every one reads as the tree's text.
TEST(JsonTextWriterTest, RandomBytesReadAsTheTreeDumpsThem) {
    std::mt19937 random(20241220);
    const std::string interesting =
        "\"\\\b\t\n\x01\x1f\x7f\x80\xbf\xc2\xc3\xdf\xe0\xe6\xed\xef\xf0\xf4\xf5\xff"
        "a";
    for (int round = 0; round < 20000; ++round) {
        std::string value;
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) {
            value += random() % 2 == 0 ? interesting[random() % interesting.size()]
                                       : static_cast<char>(random() % 256);
        }
        ASSERT_EQ(writtenText(value), treeText(value))
            << Json(value).dump(-1, ' ', true, Json::error_handler_t::replace);
    }
}

// Maps, lists, numbers and values put as trees: commas and nesting as the tree's text has them.
TEST(JsonTextWriterTest, NestedValuesReadAsTheTree) {
    JsonTextWriter writer(8);
    writer.beginObject();
    writer.key("empty map");
    writer.beginObject();
    writer.endObject();
    writer.key("empty list");
    writer.beginArray();
    writer.endArray();
    writer.key("numbers");
    writer.beginArray();
    writer.integer(0);
    writer.integer(-1);
    writer.integer(std::numeric_limits<int64_t>::min());
    writer.integer(std::numeric_limits<int64_t>::max());
    writer.endArray();
    writer.key("flags");
    writer.beginArray();
    writer.boolean(true);
    writer.boolean(false);
    writer.null();
    writer.endArray();
    writer.key("tree");
    writer.value(Json::parse(R"({"a":[1.5,{"b":null}],"c":"d"})"));
    writer.key("lists");
    writer.beginArray();
    writer.beginArray();
    writer.text("x");
    writer.endArray();
    writer.beginObject();
    writer.key("k\n");
    writer.text("v");
    writer.endObject();
    writer.endArray();
    writer.endObject();

    Json tree = Json::object();
    tree["empty map"] = Json::object();
    tree["empty list"] = Json::array();
    tree["numbers"] =
        Json::array({0, -1, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()});
    tree["flags"] = Json::array({true, false, nullptr});
    tree["tree"] = Json::parse(R"({"a":[1.5,{"b":null}],"c":"d"})");
    tree["lists"] = Json::array({Json::array({"x"}), Json::object({{"k\n", "v"}})});
    EXPECT_EQ(writer.take(), compactJsonText(tree));
}

// A text many times its first reservation, in pieces of every size (one longer than the steps the
// buffer is extended by), and the writer used again after it handed the text over.
TEST(JsonTextWriterTest, LongTextsReadAsTheTree) {
    JsonTextWriter writer(100);
    Json tree = Json::array();
    writer.beginArray();
    for (int i = 0; i < 3000; ++i) {
        const std::string piece(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
        writer.text(piece);
        writer.integer(i);
        writer.null();
        tree.push_back(piece);
        tree.push_back(i);
        tree.push_back(nullptr);
    }
    const std::string longText(20000, 'z');
    writer.text(longText);
    tree.push_back(longText);
    writer.endArray();
    const std::string expected = compactJsonText(tree);
    ASSERT_GT(expected.size(), 100'000u);
    EXPECT_EQ(writer.take(), expected);

    writer.beginObject();
    writer.key("again");
    writer.text(longText);
    writer.endObject();
    EXPECT_EQ(writer.take(), compactJsonText(Json::object({{"again", longText}})));
}

}  // namespace
}  // namespace zq_json_kit
