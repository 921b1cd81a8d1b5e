#include "runner/utils.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/encodable_value.h"
#include "runner/command_line.h"

namespace {

TEST(RunnerUtils, BuildNumberIsTheIntegerAfterThePlus) {
    struct Case {
        const char* version;
        int32_t build;
    };
    constexpr Case kCases[] =
        {
            {"1.6.1+86", 86},
            {"1.6.1+86-beta", 86},
            {"1.6.1+ 42", 42},
            {"1.6.1+-3", -3},
            {"1.6.1", 0},
            {"", 0},
            {"1.6.1+", 0},
            {"1.6.1+beta", 0},
            {"1.6.1+99999999999", 0},  // beyond int32: no usable number
            {"1+2+3", 2},
        };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(ParseBuildNumber(c.version), c.build);
    }
    EXPECT_EQ(GetBuildNumber(), ParseBuildNumber(kProductVersion));
}

struct FolderCase {
    const char* name;
    std::vector<std::string> folders;
    std::vector<std::string> files;
    int32_t build;
    const char* chosen;
    int32_t version_code;
};

TEST(RunnerUtils, DataFolderRule) {
    const std::vector<FolderCase> cases = {
        {"patch older than the build", {"data", "data12"}, {}, 86, "data", 86},
        {"patch newer than the build", {"data", "data87"}, {}, 86, "data87", 87},
        {"equal numbers keep data", {"data", "data86"}, {}, 86, "data", 86},
        {"highest wins", {"data", "data88", "data90"}, {}, 86, "data90", 90},
        {"leading zeros: the folder found is used", {"data", "data007"}, {}, 5, "data007", 7},
        {"plain spelling preferred on a tie", {"data", "data007", "data7"}, {}, 5, "data7", 7},
        {"files and look-alikes ignored",
         {"data", "Data90", "mydata90", "data90_old", "data 91"},
         {"data99"},
         86,
         "data",
         86},
        {"no build number", {"data", "data1"}, {}, 0, "data1", 1},
        {"only data", {"data"}, {}, 86, "data", 86},
        {"data0 counts as nothing", {"data0"}, {}, 0, "data", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::filesystem::path root = dir.path().toStdString();
        for (const auto& folder : c.folders) std::filesystem::create_directory(root / folder);
        for (const auto& file : c.files) std::ofstream(root / file) << "x";
        std::ostringstream out, err;
        const auto scan = ScanDataFolders(root, out, err);
        EXPECT_EQ(ChooseDataFolder(scan, c.build), c.chosen);
        EXPECT_EQ(ChooseVersionCode(scan, c.build), c.version_code);
        EXPECT_EQ(err.str(), "");
        // Every folder is listed, one a line; files are not.
        for (const auto& folder : c.folders)
            EXPECT_NE(out.str().find(folder + "\n"), std::string::npos) << folder;
        for (const auto& file : c.files) EXPECT_EQ(out.str().find(file + "\n"), std::string::npos) << file;
    }
}

TEST(RunnerUtils, ScanErrorsEndTheScanWithALine) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directory(root / "data");
    std::filesystem::create_directory(root / "data99999999999");
    std::ostringstream out, err;
    const auto scan = ScanDataFolders(root, out, err);
    EXPECT_EQ(err.str().rfind("read dir fail: ", 0), 0u) << err.str();
    EXPECT_EQ(ChooseDataFolder(scan, 86), "data");

    // A link to nowhere has no type: skipped without a word.
    std::filesystem::create_directory_symlink(root / "gone", root / "data95");
    std::filesystem::remove(root / "data99999999999");
    std::ostringstream out2, err2;
    EXPECT_EQ(ScanDataFolders(root, out2, err2).max_version, 0);
    EXPECT_EQ(err2.str(), "");
    EXPECT_EQ(out2.str(), "data\n");

    std::ostringstream out3, err3;
    EXPECT_EQ(ScanDataFolders(root / "missing", out3, err3).max_version, 0);
    EXPECT_EQ(err3.str().rfind("read dir fail: ", 0), 0u);
}

TEST(RunnerUtils, ValueToInt) {
    using engine::EncodableValue;
    const std::vector<std::pair<EncodableValue, int32_t>> cases = {
        {EncodableValue(1024), 1024},
        {EncodableValue(int64_t{680}), 680},
        {EncodableValue(int64_t{0x100000005}), 5},  // low 32 bits
        {EncodableValue(1024.9), 1024},
        {EncodableValue(-5.7), -5},
        {EncodableValue(1e12), std::numeric_limits<int32_t>::min()},
        {EncodableValue(std::numeric_limits<double>::quiet_NaN()), std::numeric_limits<int32_t>::min()},
        {EncodableValue("1024"), 0},
        {EncodableValue(), 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ValueToInt(cases[i].first), cases[i].second);
    }
}

TEST(RunnerUtils, JoinPathPutsOneSeparator) {
    EXPECT_EQ(JoinPath("/opt/pavu", "diff"), "/opt/pavu/diff");
    EXPECT_EQ(JoinPath("/opt/pavu/", "data"), "/opt/pavu/data");
    EXPECT_EQ(JoinPath("/", "data87"), "/data87");
}

// The system's splitting rules (as CommandLineToArgvW applies them after the program).
std::vector<std::string> splitCommandLine(const std::string& line) {
    std::vector<std::string> arguments;
    size_t i = 0;
    const size_t n = line.size();
    while (true) {
        while (i < n && line[i] == ' ') ++i;
        if (i == n) break;
        std::string argument;
        bool quoted = false;
        while (i < n) {
            if (line[i] == '\\') {
                size_t backslashes = 0;
                while (i < n && line[i] == '\\') ++backslashes, ++i;
                if (i < n && line[i] == '"') {
                    argument.append(backslashes / 2, '\\');
                    if (backslashes % 2)
                        argument.push_back('"');
                    else
                        quoted = !quoted;
                    ++i;
                } else {
                    argument.append(backslashes, '\\');
                }
            } else if (line[i] == '"') {
                quoted = !quoted;
                ++i;
            } else if (line[i] == ' ' && !quoted) {
                break;
            } else {
                argument.push_back(line[i++]);
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}

TEST(RunnerUtils, QuotedArgumentsSplitBackUnchanged) {
    const std::vector<std::string> arguments = {
        "C:\\Apps\\PavuPOS\\data",
        "C:\\Temp\\p 1.bin",
        "C:\\Apps\\PavuPOS\\",  // trailing backslash would swallow the closing quote
        "0123456789abcdef0123456789abcdef",
        "x\" \"--evil",  // a quote must not end the argument
        "a\\\\\"b",
        "",
    };
    std::string line;
    for (const auto& argument : arguments) line += QuoteArgument(argument) + " ";
    EXPECT_EQ(splitCommandLine(line), arguments);
}

}  // namespace
