// The LIKE pattern of a typed text and its twin in code, against SQLite's own LIKE.
#include "zq_database_kit/src/database/like_pattern.h"

#include "zq_database_kit/src/database/database.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace zq_database_kit {
namespace {

// Gives each test an empty database whose only task is to evaluate LIKE; no table is needed.
class LikePatternTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = Database::open(std::filesystem::path(dir.path().toStdString()) / "t.db");
    }
    bool sqliteLikes(const std::string& value, const std::string& text) {
        // The value and the pattern are bound as parameters, so quotes or wildcards in them cannot
        // change the statement. Only the constant kLikeContains becomes part of the SQL text.
        const auto rows = db->rawQuery("SELECT CAST(? AS TEXT)" + std::string(kLikeContains) + " AS found",
                                       {value, likeContains(text)});
        // SQLite answers a comparison with 1 or 0, and a NULL counts as no match.
        return rows.at(0).value("found").toInt().value_or(0) == 1;
    }

    QTemporaryDir dir;
    std::shared_ptr<Database> db;
};

// Wherever both texts read as their bytes, the folded "contains" answers what LIKE answers.
TEST_F(LikePatternTest, TheFoldedContainsAnswersWhatLikeAnswers) {
    // Accented words appear in both cases because LIKE ignores case for ASCII letters only:
    // "écrou" must not find "ÉCROU 10".
    const std::vector<std::string> values = {"Goods 10 可口可乐 330ml",
                                             "GOODS",
                                             "écrou 10",
                                             "ÉCROU 10",
                                             "a%b_c\\d",
                                             "",
                                             "x",
                                             "10é",
                                             "可乐10",
                                             "SKU10,SKU11"};
    // The wildcards and the backslash must match as themselves: "_" is found in "a%b_c\\d" but not
    // in "x".
    const std::vector<std::string> texts = {"goods", "Goods 10", "10",      "é",     "É",   "écrou",
                                            "ÉCROU", "%",        "_",       "\\",    "b_c", "a%b",
                                            "可乐",  "乐1",      "sku10,s", "ods 1", "z",   "0é"};
    for (const auto& value : values) {
        for (const auto& text : texts) {
            SCOPED_TRACE(value + " / " + text);
            // The comparison below is only promised for texts that pass this test, so each input
            // is checked first.
            ASSERT_TRUE(likeReadsAsBytes(value));
            ASSERT_TRUE(likeReadsAsBytes(text));
            // Folding both sides turns the search into a plain substring test: "sku10,s" is found
            // in "SKU10,SKU11" once that reads "sku10,sku11".
            EXPECT_EQ(likeFolded(value).find(likeFolded(text)) != std::string::npos,
                      sqliteLikes(value, text));
        }
    }
}

// Texts SQLite decodes otherwise than as their bytes: malformed or overlong sequences, surrogates,
// a NUL.
TEST_F(LikePatternTest, OnlyWellFormedUtf8WithoutANulReadsAsItsBytes) {
    struct Case {
        std::string text;
        bool plain;
    };
    // The last entry passes its length of 3, because a plain literal would end at the NUL and test
    // only "a".
    const Case cases[] = {{"plain ascii", true},
                          {"\xC3\xA9", true},
                          {"\xE5\x8F\xAF", true},
                          {"\xF0\x9F\x98\x80", true},
                          {"\xC3", false},
                          {"\xC3\xA9\xA9", false},
                          {"\xA9", false},
                          {"\xC0\x80", false},
                          {"\xE0\x80\xAF", false},
                          {"\xED\xA0\x80", false},
                          {"\xF4\x90\x80\x80", false},
                          {std::string("a\0b", 3), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(likeReadsAsBytes(c.text), c.plain);
    }
    // The ASCII capitals are lowered and É is left alone, as LIKE does.
    EXPECT_EQ(likeFolded("AbC-É"), "abc-É");
}

}  // namespace
}  // namespace zq_database_kit
