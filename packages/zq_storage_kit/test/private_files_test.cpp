/*
 * Checks on the real file system that stored files and folders are accessible to their owner
 * alone, and that writes replace a file whole. The storage classes are driven first, to see the
 * modes of the files they leave; the lower-level helpers for narrowing, writing and clearing
 * leftovers are then called directly. Those narrowing and writing helpers return a value that is
 * true on failure, so EXPECT_FALSE asserts success here. The fixture holds a temporary folder and
 * a umask of zero for the length of each test.
 */
#include "zq_storage_kit/src/private_files.h"
#include "zq_storage_kit/src/file_storage_service.h"
#include "zq_storage_kit/src/preferences_store.h"

#include "tests/support/await_task.h"
#include "tests/support/file_modes.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace zq_storage_kit;
using pavu_test::await;
using pavu_test::modeOf;
namespace fs = std::filesystem;

namespace {

// The temporary stream is closed at the end of its statement, so the text is on file before the
// mode changes. The order matters for read-only modes, which could stop an ordinary user from
// opening the file for writing.
void writePlain(const fs::path& path, const std::string& text, fs::perms perms) {
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, perms);
}

// Reads raw characters, whitespace included; a file that cannot be opened gives an empty string.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Goes through UTF-16, which both QString and fs::path understand, so names outside ASCII survive.
fs::path pathOf(const QString& path) {
    return fs::path(path.toStdU16String());
}

class PrivateFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    fs::path root() const { return pathOf(dir.path()); }
    QTemporaryDir dir;
    // With no umask the modes come from the code under test alone. A strict one such as 077 would
    // turn 0666 into 0600 and hide a missing restriction.
    pavu_test::ScopedUmask noUmask{0};
};

// Each way the store writes a file, each checked on the files it leaves.
TEST_F(PrivateFilesTest, EveryFileOfTheStoreIsMadeForItsOwnerOnly) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& root)> write;
        // Folders on the way are listed too, since a private file under an open folder would still
        // show its name to others.
        std::vector<std::pair<const char*, mode_t>> expected;  // path under root, mode
    };
    const std::vector<Case> cases = {
        {"an encrypted record, in a store folder under missing parents",
         [](const fs::path& root) {
             FileStorageService store(QString::fromStdU16String((root / "support" / "app").u16string()));
             ASSERT_TRUE(store.init(QStringLiteral("com.dorvantis.storage.dev"), CipherSettings::defaults()));
             ASSERT_TRUE(await(store.save(QStringLiteral("user_token_7"), Json{{"accessToken", "secret"}})));
         },
         {{"support", 0700},
          {"support/app", 0700},
          {"support/app/com.dorvantis.storage.dev", 0700},
          {"support/app/com.dorvantis.storage.dev/dXNlcl90b2tlbl83", 0600}}},
        {"a record with a slash in its key, in its own sub-folder",
         [](const fs::path& root) {
             FileStorageService store(QString::fromStdU16String(root.u16string()));
             ASSERT_TRUE(store.init(QStringLiteral("s"), CipherSettings::defaults()));
             // the Base64 of "???a" holds a "/"
             ASSERT_TRUE(await(store.save(QStringLiteral("???a"), Json{{"a", 1}})));
         },
         {{"s/Pz8", 0700}, {"s/Pz8/YQ==", 0600}}},
        {"the preferences and their backup",
         [](const fs::path& root) {
             const QString file =
                 QString::fromStdU16String((root / "prefs" / "shared_preferences.json").u16string());
             PreferencesStore prefs(file);
             ASSERT_TRUE(prefs.set(QStringLiteral("flutter.token"), QStringLiteral("x")));
             // The backup is taken after set, because until then there is no preferences file to
             // copy.
             backupPreferences(file);
         },
         {{"prefs", 0700},
          {"prefs/shared_preferences.json", 0600},
          {"prefs/shared_preferences_backup.json", 0600}}},
        {"a restored preferences file",
         [](const fs::path& root) {
             const QString file = QString::fromStdU16String((root / "shared_preferences.json").u16string());
             // The backup starts at 0700 and the damaged file at 0777. The expected 0600 shows
             // that a restore takes over neither mode.
             writePlain(root / "shared_preferences_backup.json", "{\"a\":1}", fs::perms::owner_all);
             writePlain(root / "shared_preferences.json", "damaged", fs::perms::all);
             restorePreferences(file);
         },
         {{"shared_preferences.json", 0600}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder per case keeps one case's files from satisfying or blocking the next.
        QTemporaryDir caseDir;
        ASSERT_TRUE(caseDir.isValid());
        const fs::path root = pathOf(caseDir.path());
        c.write(root);
        for (const auto& [path, mode] : c.expected) {
            SCOPED_TRACE(path);
            EXPECT_EQ(modeOf(root / path), mode);
        }
    }
}

// What an older version left open to others is narrowed; the owner's own rights and the content stay.
TEST_F(PrivateFilesTest, FilesAndFoldersLeftOpenToOthersAreNarrowed) {
    struct Case {
        const char* what;
        // The expected mode is this one with the group and other bits cleared: 0755 becomes 0700,
        // 0604 becomes 0600 and 0444 becomes 0400. Owner bits are not added, so a read-only file
        // does not turn writable.
        fs::perms before;
        bool folder;
        mode_t after;
    };
    constexpr Case kCases[] = {
        {"a folder anyone may enter", fs::perms::all, true, 0700},
        {"a folder others may read",
         fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read | fs::perms::group_exec |
             fs::perms::others_exec,
         true, 0700},
        {"a file others may read", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read,
         false, 0600},
        {"a read-only file stays read-only",
         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false, 0400},
        {"a private file stays as it is", fs::perms::owner_read | fs::perms::owner_write, false, 0600},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // The description doubles as the file name, so each one in the table has to be unique and
        // free of slashes.
        const fs::path path = root() / c.what;
        if (c.folder) {
            fs::create_directory(path);
            fs::permissions(path, c.before);
            EXPECT_FALSE(makePrivateFolder(path));
        } else {
            writePlain(path, "kept", c.before);
            EXPECT_FALSE(makePrivateFile(path));
            EXPECT_EQ(contentOf(path), "kept");
        }
        EXPECT_EQ(modeOf(path), c.after);
    }
    EXPECT_FALSE(narrowPrivateFile(root() / "none")) << "no file is nothing to narrow";
}

TEST_F(PrivateFilesTest, APrivateWriteReplacesTheFileWholeAndLeavesNothingBeside) {
    const fs::path file = root() / "record";
    // Starting from 0777 shows that the new file does not inherit the mode of the one it replaces.
    writePlain(file, "old", fs::perms::all);
    EXPECT_FALSE(writePrivateFile(file, "new"));
    EXPECT_EQ(contentOf(file), "new");
    EXPECT_EQ(modeOf(file), 0600u);
    // One entry means that the temporary file used for the write is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator()), 1);

    SCOPED_TRACE("a folder in the file's place fails the write and keeps it");
    const fs::path taken = root() / "taken";
    fs::create_directory(taken);
    EXPECT_TRUE(writePrivateFile(taken, "x"));
    EXPECT_TRUE(fs::is_directory(taken));
    // Only "record" and "taken" remain, so the failed write has cleared its temporary file as
    // well.
    EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator()), 2);

    SCOPED_TRACE("a file where the folder should be fails it");
    // The parent of "inner" is the plain file "record", so neither a file nor a folder can be made
    // there, and the record must keep its content.
    EXPECT_TRUE(writePrivateFile(file / "inner", "x"));
    EXPECT_TRUE(makePrivateFolder(file / "inner"));
    EXPECT_EQ(contentOf(file), "new");
}

// What a write killed between its temporary file and the rename leaves is removed at the start;
// the record itself and names that are no such temporary file stay.
TEST_F(PrivateFilesTest, TheTemporaryFilesOfKilledWritesAreRemovedAndNothingElse) {
    const fs::path file = root() / "download_tasks.json";
    EXPECT_FALSE(writePrivateFile(file, "[]"));
    // A leftover is named after the record, followed by a dot and six letters or digits.
    for (const char* name : {"download_tasks.json.Ab12Cd", "download_tasks.json.zzzzzz"})
        writePlain(root() / name, std::string(12000, 'x'), fs::perms::owner_read | fs::perms::owner_write);
    // Each name misses that pattern in one way: three characters, seven characters, a hyphen among
    // the six, and another record's name.
    const char* kept[] = {"download_tasks.json.bak", "download_tasks.json.Ab12Cd7",
                          "download_tasks.json.ab-12c", "other.json.Ab12Cd"};
    for (const char* name : kept) writePlain(root() / name, "kept", fs::perms::owner_all);
    // "Folder" has six letters and fits the pattern by name, so it is being a directory that must
    // spare it.
    fs::create_directory(root() / "download_tasks.json.Folder");

    // The result is the number of files removed, here the two written first.
    EXPECT_EQ(removePrivateWriteLeftovers(file), 2);
    EXPECT_EQ(contentOf(file), "[]");
    for (const char* name : kept) EXPECT_TRUE(fs::exists(root() / name)) << name;
    EXPECT_TRUE(fs::is_directory(root() / "download_tasks.json.Folder"));
    EXPECT_FALSE(fs::exists(root() / "download_tasks.json.Ab12Cd"));
    EXPECT_EQ(removePrivateWriteLeftovers(root() / "none" / "file"), 0) << "no folder is nothing to remove";
}

}  // namespace
