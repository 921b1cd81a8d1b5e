// Consistency of every message table file present, and of the tables as compiled in.

#include "core_base/generated/intl/message_lookup.h"
#include "core_base/generated/intl/message_table_reader.h"
#include "core_base/generated/intl/messages_all.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <thread>

namespace core_module::intl {
namespace {

namespace fs = std::filesystem;

// Keys a table may hold without English: "rerodo" is read by no screen and stands in
// the translated tables under that name while English names it "tolben".
const std::set<std::string> kKeysWithoutEnglish{"rerodo"};

fs::path tableDir() {
    return pavu_test::sourceDir() / "packages/core_base/generated/intl";
}

// Binary mode keeps the bytes as they are, which the comparison with the compiled-in tables relies
// on. A file that cannot be opened gives an empty string, and the reader rejects that as no table.
std::string readTableText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Maps each language code to its rows in file order. The rows stay a vector because a map would
// sort them and drop repeated keys, hiding just what the order check looks for.
std::map<std::string, std::vector<MessageRow>> readAllTables() {
    std::map<std::string, std::vector<MessageRow>> tables;
    // The whole file name must match: messages_en.json gives "en", while a name with a region or
    // capitals is passed over.
    static const std::regex kName("messages_([a-z]{2,3})\\.json");
    for (const auto& entry : fs::directory_iterator(tableDir())) {
        std::smatch m;
        // Needs a name of its own: the match results point into this string, and m[1] is read
        // further down.
        const auto file = entry.path().filename().string();
        if (!std::regex_match(file, m, kName)) continue;
        auto read = readMessageTable(readTableText(entry.path()));
        // Not fatal, as ASSERT cannot be used in a function that returns a value. A file with an
        // error is reported and still entered, with no rows.
        EXPECT_FALSE(read.error) << file << ": " << read.error.value_or("");
        tables[m[1].str()] = std::move(read.rows);
    }
    return tables;
}

// Counts "%s" without overlap, stepping past both characters of each hit: "success [%s], failure
// [%s]" gives 2.
int placeholders(const std::string& text) {
    int n = 0;
    for (auto pos = text.find("%s"); pos != std::string::npos; pos = text.find("%s", pos + 2)) ++n;
    return n;
}

// For lookups by key only: order is lost and a repeated key keeps a single row, so checks on
// either must use the vector.
std::map<std::string, std::string> asMap(const std::vector<MessageRow>& rows) {
    return {rows.begin(), rows.end()};
}

TEST(L10nTables, EveryTableIsOrderedCompleteAndAgreesWithEnglish) {
    const auto tables = readAllTables();
    // Fatal, since at() below throws for a missing table.
    ASSERT_TRUE(tables.count("en")) << "the English table is the default of every getter";
    ASSERT_TRUE(tables.count("zh"));
    const auto english = asMap(tables.at("en"));

    for (const auto& [locale, rows] : tables) {
        SCOPED_TRACE("messages_" + locale + ".json");
        EXPECT_EQ(checkTableOrder(rows), std::nullopt);

        for (const auto& [key, text] : rows) {
            SCOPED_TRACE(key);
            // Cuts out every marker and then looks for a leftover percent sign. "[%s] 50%" becomes
            // "[] 50%" and fails.
            std::string rest = text;
            for (auto pos = rest.find("%s"); pos != std::string::npos; pos = rest.find("%s"))
                rest.erase(pos, 2);
            EXPECT_EQ(rest.find('%'), std::string::npos) << "a '%' that is not \"%s\": " << text;

            const auto en = english.find(key);
            if (en == english.end()) {
                // A key unknown to English is allowed only if listed above. There is no English
                // text to compare its markers with, hence the continue.
                EXPECT_TRUE(kKeysWithoutEnglish.count(key)) << "key missing from English";
                continue;
            }
            // Callers pass the same arguments whatever the language, so the number of markers must
            // agree. "Resend Code (%ss)" and "%s秒后重新发送验证码" have one each, at different places.
            EXPECT_EQ(placeholders(text), placeholders(en->second)) << text << " / " << en->second;
        }
    }
}

// A screen in a shipped language shows no English row: each table holds every English key.
TEST(L10nTables, EveryShippedLanguageHoldsEveryEnglishRow) {
    const auto tables = readAllTables();
    for (const char* shipped : {"en", "zh", "fr", "pt", "ar"})
        EXPECT_TRUE(tables.count(shipped)) << "no table for " << shipped;
    const auto english = asMap(tables.at("en"));
    for (const auto& [locale, rows] : tables) {
        if (locale == "en") continue;
        SCOPED_TRACE("messages_" + locale + ".json");
        const auto table = asMap(rows);
        // Gathers all missing keys before checking, so that one failure names the whole list for a
        // language. Only the direction from English is covered here; keys that English lacks are
        // caught by the test above.
        std::vector<std::string> lacking;
        for (const auto& [key, text] : english)
            if (!table.count(key)) lacking.push_back(key);
        EXPECT_EQ(lacking, std::vector<std::string>{}) << lacking.size() << " rows missing";
    }
}

TEST(L10nTables, EnglishAndChineseHoldTheListedRows) {
    const auto tables = readAllTables();
    const auto en = asMap(tables.at("en"));
    const auto zh = asMap(tables.at("zh"));

    struct Case {
        const char* key;
        const char* en;
        const char* zh;
    };
    const Case cases[] = {
        {"discount_off", "OFF", ""},  // an empty Chinese text is a text, not a gap
        {"ai_confirm_tips0", "Customer Info: Identified\n", "客户信息: 已识别\n"},
        {"pos_stock_reserved_items_last_join", " and ", " 和 "},
        {"order_no2", "Suspend No.", "挂单号"},
        {"some_items_do_not_exist", "Some products do not exist, success [%s], failure [%s]",
         "部分商品不存在，成功【%s】条，失败【%s】条"},
        {"resend_code_seconds", "Resend Code (%ss)", "%s秒后重新发送验证码"},
        {"customer_credit_exceeded", "The customer's credit limit exceeded by%s. Confirm to proceed?",
         "客户信用额度已超支%s,确认继续操作?"},
        {"wants_to_access_your_camera", "\"Sorbane wants to access your camera\"",
         "\"Sorbane 想要访问您的相机\""},
        {"about_app", "About App", "关于"},
        {"about_the_update", "About the update", "关于本次更新"},
        {"download_pdf", "Download PDF", "下载 PDF"},
        {"chinese_t", "中文", "中文"},
        {"arabic_t", "عربي", "عربي"},
        {"card_t", "Card", "Card"},  // the Chinese table's payment labels stay Latin
        {"cash_t", "Cash", "Cash"},
    };
    // at() throws for an absent key, so a removed row fails the test and is not taken for an empty
    // text. That matters for discount_off, whose Chinese text is empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(en.at(c.key), c.en);
        EXPECT_EQ(zh.at(c.key), c.zh);
    }
    // Compares the two rows with each other, not with a fixed text: they may be reworded, but only
    // together.
    EXPECT_EQ(en.at("balance_due"), en.at("presale_balance_due"));
    EXPECT_EQ(zh.count("rerodo"), 1u);
}

// The program carries the files byte for byte: a table built at run time holds the
// same rows, in the same order, as its file.
TEST(L10nTables, CompiledInTablesEqualTheFiles) {
    const auto tables = readAllTables();
    for (const auto& [locale, rows] : tables) {
        SCOPED_TRACE(locale);
        // The exact search is used so that a language whose table was left out of the program
        // shows up as missing and is not served by a related one.
        const auto table = findExact(locale);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->localeName(), locale);
        // Fatal, because the loop indexes both lists by the same i.
        ASSERT_EQ(table->messages().size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(table->messages()[i].first, rows[i].first);
            // toStdString gives UTF-8, the encoding of the rows read from the file, so the bytes
            // can be compared directly.
            EXPECT_EQ(table->messages()[i].second.toStdString(), rows[i].second);
        }
    }
    // Covers the other direction too: a code in this list must have a compiled-in table exactly
    // when its file exists.
    for (const auto& code : deferredLibraries())
        EXPECT_EQ(messagesExistFor(code), tables.count(code) == 1) << code;
}

TEST(L10nTables, ReaderKeepsEveryMemberAndRejectsWhatIsNotATable) {
    const auto ok = readMessageTable(R"({"a":"x","b":"","c":"\u4e2d\n"})");
    ASSERT_FALSE(ok.error);
    EXPECT_EQ(ok.rows, (std::vector<MessageRow>{{"a", "x"}, {"b", ""}, {"c", "中\n"}}));
    EXPECT_FALSE(readMessageTable("{}").error);

    // a repeated key survives reading so that the order check can name it
    const auto twice = readMessageTable(R"({"a":"x","a":"y"})");
    ASSERT_FALSE(twice.error);
    EXPECT_EQ(twice.rows.size(), 2u);
    EXPECT_EQ(checkTableOrder(twice.rows), "key \"a\" appears twice");
    // The message names the later row first: "a" is the one out of place, "b" the one before it.
    EXPECT_EQ(checkTableOrder({{"b", ""}, {"a", ""}}), "key \"a\" stands after \"b\"");
    // capitals sort before small letters, as in the tables
    EXPECT_EQ(checkTableOrder({{"Logout", ""}, {"The_last", ""}, {"a4", ""}}), std::nullopt);

    // Covers no input, a top level that is not an object, values that are not texts, content after
    // the closing brace, a missing brace, and a byte that is not valid UTF-8.
    const char* bad[] = {
        "",
        "[]",
        "\"text\"",
        R"({"a":1})",
        R"({"a":null})",
        R"({"a":true})",
        R"({"a":{"b":"c"}})",
        R"({"a":["x"]})",
        R"({"a":"x"} {})",
        R"({"a":"x")",
        "{\"a\":\"\xff\"}",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        const auto read = readMessageTable(json);
        EXPECT_TRUE(read.error);
        // Some of these inputs hold a good row before the error, such as the one lacking its
        // closing brace. Even then no rows may come out, so a caller never gets half a table.
        EXPECT_TRUE(read.rows.empty());
    }
}

}  // namespace
}  // namespace core_module::intl
