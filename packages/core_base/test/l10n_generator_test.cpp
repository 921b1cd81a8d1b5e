// The build-time generator: it makes the getters from the English table, declares each
// where the sources name it (one package's class or the shared S), and refuses a table
// that is not well formed, so a bad table stops the build instead of reaching a screen.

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

// Keeps the error output with the exit code, so a failed assertion can show the generator's own
// message.
struct GeneratorRun {
    int exitCode;
    std::string errors;
};

// Runs the real generator as a child process in a temporary folder that holds the tables, the
// source tree and the output. GoogleTest makes a new fixture object for each test, so tests share
// no files; several runs inside one test do share the folder.
class L10nGenerator : public ::testing::Test {
protected:
    GeneratorRun generate(const std::map<std::string, std::string>& files,
                          const std::vector<std::string>& extraArgs = {}) {
        // The generator gets the output folder first, then the options, then the table files.
        std::vector<std::string> args{out()};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        // Only the tables of this call go on the command line, so a file left by an earlier case
        // in the same folder is not passed again.
        for (const auto& [name, content] : files) {
            const auto path = fs::path(dir_.path().toStdString()) / name;
            // The temporary stream closes at the end of the statement, so the table is complete
            // before the process starts. Binary mode keeps the bytes as given.
            std::ofstream(path, std::ios::binary) << content;
            args.push_back(path.string());
        }
        QProcess gen;
        QStringList qargs;
        for (const auto& a : args) qargs << QString::fromStdString(a);
        gen.start(QString::fromStdString(
                      (pavu_test::binaryDir() / "packages/core_base/core_base_l10n_gen").string()),
                  qargs);
        // A non-fatal check, because ASSERT macros need a function that returns void. A run over
        // 30 seconds is recorded as a failure.
        EXPECT_TRUE(gen.waitForFinished(30000));
        return {gen.exitCode(), gen.readAllStandardError().toStdString()};
    }

    std::string out() const { return (fs::path(dir_.path().toStdString()) / "out").string(); }

    // A tree of sources under tree/ and the list that names them, as the build passes them.
    std::vector<std::string> sources(const std::map<std::string, std::string>& files) const {
        const auto root = fs::path(dir_.path().toStdString()) / "tree";
        // The list stands beside the tree, not in it, and names each file relative to the root. It
        // is flushed when the stream goes out of scope on return, before generate starts the
        // process.
        std::ofstream list(root.parent_path() / "sources.txt", std::ios::binary);
        for (const auto& [relative, content] : files) {
            fs::create_directories((root / relative).parent_path());
            std::ofstream(root / relative, std::ios::binary) << content;
            list << relative << "\n";
        }
        return {"--root", root.string(), "--sources", (root.parent_path() / "sources.txt").string()};
    }

    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    // A file that cannot be opened reads as empty text: a check for a part then fails, while a
    // check that a part is absent passes.
    std::string read(const std::string& relative) const {
        std::ifstream in(fs::path(out()) / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    QTemporaryDir dir_;
};

// Without a source list every key is a getter of S.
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
    // Only the C++ name gets the underscore; the lookup still uses the key "and" from the table.
    EXPECT_NE(
        defs.find(R"(S::and_() const { return core_module::intl::message(QStringLiteral("and"), "and"); })"),
        std::string::npos);
    EXPECT_NE(defs.find(R"(QStringLiteral("Say \"hi\"\n"))"), std::string::npos);
    EXPECT_NE(defs.find(R"(QStringLiteral("\u4e2d\u6587"))"), std::string::npos);
    const auto data = read("message_tables.cpp");
    EXPECT_NE(data.find("locale == \"zh\""), std::string::npos);
}

TEST_F(L10nGenerator, DeclaresEachGetterWhereTheSourcesNameIt) {
    // pos_module names and_ and both only in a comment, yet they end up shared with erp_module, so
    // a mention in a comment counts as a use.
    auto args = sources({
        {"packages/pos_module/src/a.cpp", "x = PosTexts::current().only_pos();  // and_ both"},
        {"packages/pos_module/test/a_test.cpp", "EXPECT_EQ(s.pos_test(), \"\");"},
        {"packages/erp_module/src/b.cpp", "s.both(); s.erp_one(); s.and_();"},
        {"packages/core_module/src/c.cpp", "S().core_one();"},
        {"bench/pos/d.cpp", "S::current().bench_one();"},
    });
    // user_module gets a class though no source belongs to it. core_module is not listed, so the
    // key it uses goes to S.
    for (const char* own : {"--own", "pos_module", "--own", "erp_module", "--own", "user_module"})
        args.push_back(own);
    // Keys must stay in ascending order, or the generator refuses the table with "stands after"; a
    // new key goes in its sorted place.
    const auto run =
        generate({{"messages_en.json", R"({"and":"and","bench_one":"B","both":"Both","core_one":"C",)"
                                       R"("erp_one":"E","only_pos":"P","pos_test":"T","unused":"U"})"}},
                 args);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const auto pos = read("pos_module/generated/l10n/pos_texts.h");
    EXPECT_TRUE(has(pos, "namespace pos_module {"));
    EXPECT_TRUE(has(pos, "class PosTexts : public core_module::S {"));
    EXPECT_TRUE(has(pos, "QString only_pos() const;"));
    EXPECT_TRUE(has(pos, "QString pos_test() const;"));  // a package's tests are its own
    EXPECT_TRUE(has(
        read("texts_pos_module.cpp"),
        R"(QString PosTexts::only_pos() const { return core_module::intl::message(QStringLiteral("P"), "only_pos"); })"));
    EXPECT_TRUE(has(read("erp_module/generated/l10n/erp_texts.h"), "QString erp_one() const;"));
    const auto user = read("user_module/generated/l10n/user_texts.h");
    EXPECT_TRUE(
        has(user, "class UserTexts : public core_module::S {"));  // a package naming none has an empty class
    EXPECT_FALSE(has(user, "QString "));

    // Two packages, a package without a class of its own, or a file outside packages/: shared.
    const auto shared = read("core_base/generated/l10n/s_getters.inc");
    for (const char* name : {"and_", "both", "core_one", "bench_one"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(has(shared, std::string("QString ") + name + "() const;"));
        // The leading space ties the match to the whole name, so a longer getter that ends in
        // "both" would not count.
        EXPECT_FALSE(has(pos, std::string(" ") + name + "() const;"));
    }
    // The first two belong to their packages' classes, and the last is named by no source.
    for (const char* name : {"only_pos", "erp_one", "unused"}) EXPECT_FALSE(has(shared, name));
    for (const char* file : {"texts_pos_module.cpp", "texts_erp_module.cpp", "s_getters.cpp"})
        EXPECT_FALSE(has(read(file), "unused")) << file;               // a key no file names has no getter
    EXPECT_TRUE(has(read("message_tables.cpp"), "locale == \"en\""));  // the table still holds it
}

TEST_F(L10nGenerator, RefusesTablesThatAreNotWellFormed) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* message;
    };
    // Each table set has one defect, and message is only a fragment of the expected error text.
    // Where the second file is at fault, the English table is "{}", which is accepted, so the
    // error can come only from the other file.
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
        // A non-zero exit code is what makes a build step fail; the text check then shows that the
        // refusal had the intended cause.
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

}  // namespace
