// The build-time generator: it makes the getters from the English table and refuses
// a table that is not well formed, so a bad table stops the build instead of
// reaching a screen.

#include "tests/support/test_paths.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;

struct GeneratorRun {
    int exitCode;
    std::string errors;
};

class L10nGenerator : public ::testing::Test {
protected:
    GeneratorRun generate(const std::map<std::string, std::string>& files) {
        std::vector<std::string> args{out()};
        for (const auto& [name, content] : files) {
            const auto path = fs::path(dir_.path().toStdString()) / name;
            std::ofstream(path, std::ios::binary) << content;
            args.push_back(path.string());
        }
        QProcess gen;
        QStringList qargs;
        for (const auto& a : args) qargs << QString::fromStdString(a);
        gen.start(QString::fromStdString(
                      (pavu_test::binaryDir() / "packages/core_base/core_base_l10n_gen").string()),
                  qargs);
        EXPECT_TRUE(gen.waitForFinished(30000));
        return {gen.exitCode(), gen.readAllStandardError().toStdString()};
    }

    std::string out() const { return (fs::path(dir_.path().toStdString()) / "out").string(); }

    std::string read(const std::string& relative) const {
        std::ifstream in(fs::path(out()) / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    QTemporaryDir dir_;
};

TEST_F(L10nGenerator, MakesOneGetterPerEnglishKey) {
    const auto run = generate({
        {"messages_en.json", R"({"Logout":"Log Out","and":"and","quote":"Say \"hi\"\n","zh_name":"中文"})"},
        {"messages_zh.json", R"({"and":"和"})"},
    });
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto decl = read("core_base/generated/l10n/s_getters.inc");
    EXPECT_NE(decl.find("QString Logout() const;"), std::string::npos);
    EXPECT_NE(decl.find("QString and_() const;"), std::string::npos);  // a keyword gets an underscore
    const auto defs = read("s_getters.cpp");
    EXPECT_NE(defs.find(R"(S::and_() const { return intl::message(QStringLiteral("and"), "and"); })"),
              std::string::npos);
    EXPECT_NE(defs.find(R"(QStringLiteral("Say \"hi\"\n"))"), std::string::npos);
    EXPECT_NE(defs.find(R"(QStringLiteral("\u4e2d\u6587"))"), std::string::npos);
    const auto data = read("message_tables.cpp");
    EXPECT_NE(data.find("locale == \"zh\""), std::string::npos);
}

TEST_F(L10nGenerator, RefusesTablesThatAreNotWellFormed) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* message;
    };
    const Case cases[] = {
        {"no English", {{"messages_zh.json", R"({"a":"甲"})"}}, "messages_en.json is missing"},
        {"out of order", {{"messages_en.json", R"({"b":"B","a":"A"})"}}, "stands after"},
        {"repeated key", {{"messages_en.json", R"({"a":"A","a":"B"})"}}, "appears twice"},
        {"not text", {{"messages_en.json", R"({"a":1})"}}, "not text"},
        {"not an identifier", {{"messages_en.json", R"({"a-b":"A"})"}}, "not an identifier"},
        {"bad file name", {{"messages_en.json", "{}"}, {"strings_zh.json", "{}"}}, "file name"},
        {"broken zh", {{"messages_en.json", "{}"}, {"messages_zh.json", "{"}}, "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = generate(c.files);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

}  // namespace
