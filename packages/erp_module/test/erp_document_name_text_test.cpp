// Goods and customer names: what a save keeps of them and how a name with direction marks shows.
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/text/document_name_text.h"

#include <gtest/gtest.h>

namespace erp_module::test {
namespace {

TEST(DocumentNameText, ASavedNameDropsControlCharactersAndDirectionMarks) {
    struct Case {
        const char* name;
        std::string typed;
        std::string saved;
    };
    // The NUL row passes its length, 6, because the const char* constructor would stop after "Ki".
    // The override row splits its literal because d and e are hex digits, which the \xAE escape
    // would otherwise take in.
    const Case cases[] = {
        {"a plain name", "Kikoi Red", "Kikoi Red"},
        {"a line break and a tab", "Kikoi\nRed\t", "KikoiRed"},
        {"NUL and a C1 code", std::string("Ki\0koi", 6) + "\xC2\x85", "Kikoi"},
        {"a right-to-left override",
         "Kikoi \xE2\x80\xAE"
         "deR",
         "Kikoi deR"},
        {"isolates",
         "\xE2\x81\xA7"
         "Kikoi"
         "\xE2\x81\xA9",
         "Kikoi"},
        {"Arabic letters stay", "\xD8\xB4\xD8\xA7\xD9\x8A", "\xD8\xB4\xD8\xA7\xD9\x8A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(savedNameText(c.typed), c.saved);
    }
}

TEST(DocumentNameText, ASavedNameShowsACharacterAndHoldsAtMostTheLimit) {
    // Length is judged on what a save would keep: 200 letters followed by a tab and a line break
    // still pass, while 201 letters do not. Combining marks, joiners and blanks, the no-break
    // space among them, do not count as something shown.
    const struct {
        const char* name;
        std::string typed;
        NameFault fault;
    } cases[] = {
        {"a plain name", "Kikoi Red", NameFault::none},
        {"marks alone", "\xCC\x81\xCC\x82", NameFault::nothingShown},
        {"a joiner and order marks", "\xE2\x80\x8D\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", NameFault::nothingShown},
        {"controls and an override", "\x01\t\xE2\x80\xAE", NameFault::nothingShown},
        {"blanks", " \xC2\xA0 ", NameFault::nothingShown},
        {"a letter with its mark", "e\xCC\x81", NameFault::none},
        {"an emoji", "\xF0\x9F\x98\x80", NameFault::none},
        {"200 four-byte characters",
         [] {
             // U+20000 takes four bytes in UTF-8 and two units in UTF-16, so this name is 800
             // bytes or 400 units long. That it passes shows the limit counts code points.
             std::string name;
             for (int i = 0; i < kErpNameMaxLength; ++i) name += "\xF0\xA0\x80\x80";
             return name;
         }(),
         NameFault::none},
        {"201 characters", std::string(kErpNameMaxLength + 1, 'n'), NameFault::tooLong},
        {"controls do not count", std::string(kErpNameMaxLength, 'n') + "\t\n", NameFault::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(savedNameFault(c.typed), c.fault);
    }
    EXPECT_EQ(savedNameText("Ki\xE2\x80\x8Ekoi\xE2\x80\x8F"), "Kikoi");  // LRM and RLM go too
}

TEST(DocumentNameText, ANameWithDirectionMarksShowsAsAnIsolate) {
    const QString override = QStringLiteral("Kikoi \u202Eder");
    // The isolate is added for display only, and the override stays inside it; a name without
    // marks comes back unchanged.
    EXPECT_EQ(shownNameText(override), QStringLiteral("\u2068Kikoi \u202Eder\u2069"));
    EXPECT_EQ(shownNameText(QStringLiteral("Kikoi Red")), QStringLiteral("Kikoi Red"));
    SkuItem line;
    line.goodsName = override.toStdString();
    line.attributeValue = "750ml";
    // Only the goods name is wrapped. The closing U+2069 comes before the attribute, so the
    // override cannot turn "750ml" around.
    EXPECT_EQ(QString::fromStdString(line.shownName()), QStringLiteral("\u2068Kikoi \u202Eder\u2069 750ml"));
}

}  // namespace
}  // namespace erp_module::test
