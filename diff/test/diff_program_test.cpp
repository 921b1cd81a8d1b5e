// Runs the built program end to end, each test with its own temporary folder.
#include <gtest/gtest.h>
#include <zip.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <regex>

#include "diff/src/file_digest.h"
#include "diff/src/folder_archive.h"
#include "diff/test/support/fixtures.h"

using namespace diff_test;
namespace fs = std::filesystem;

namespace {

struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};

std::string LastLine(const std::string& text) {
    if (text.empty()) return {};
    // end leaves out one final newline and the search starts before it, or that newline would be
    // taken for the start of an empty last line. For "a\nb\n" end is 3, the newline at 1 is found,
    // and one character from index 2 gives "b".
    const std::size_t end = text.back() == '\n' ? text.size() - 1 : text.size();
    const std::size_t start = text.rfind('\n', end - 1);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1));
}

// Gives each test a root folder with its own temporary, runtime and home folders and an
// environment that points the program at them, so that no test shares a lock or leftovers with
// another or with the real user. A typical test writes the old folder, builds a patch with
// writePatch(), passes its MD5 to run() and then looks at the exit code, the output and what is
// left on disk.
class DiffProgramTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        fs::create_directories(tmp());
        fs::create_directories(home());
        // The mode matters: the program takes this folder for its lock only if it is a real
        // folder, owned by the user and not writable by group or others. create_directories would
        // leave that to the umask.
        ASSERT_EQ(::mkdir(runtime().c_str(), 0700), 0);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("TMPDIR", QString::fromStdString(tmp().string()));
        env_.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime().string()));
        env_.insert("HOME", QString::fromStdString(home().string()));
    }

    fs::path root() const { return fs::path(dir_.path().toStdString()); }
    // The program's temporary folder: its archives live here.
    fs::path tmp() const { return root() / "tmp"; }
    // The user's runtime folder, where the lock goes.
    fs::path runtime() const { return root() / "runtime"; }
    fs::path home() const { return root() / "home"; }

    // The arguments go to the program one by one without a shell, so an empty string or a trailing
    // blank arrives as written.
    void startDiff(QProcess& process, const std::vector<std::string>& args) const {
        process.setProcessEnvironment(env_);
        QStringList list;
        for (const auto& a : args) list << QString::fromStdString(a);
        process.start(DIFF_PROGRAM, list);
    }

    RunResult run(const std::vector<std::string>& args) const {
        QProcess process;
        startDiff(process, args);
        EXPECT_TRUE(process.waitForFinished(60000));
        RunResult result;
        // A crash becomes -1, which matches none of the exit codes the tests expect.
        result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput().toStdString();
        result.err = process.readAllStandardError().toStdString();
        return result;
    }

    std::vector<std::string> tempArchives() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(tmp())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("diff_", 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // What the tool packs a folder into, made by the same packing code.
    Bytes packed(const fs::path& folder) const {
        const fs::path archive = root() / "packed.zip";
        // Captured so that the packer's lines stay out of the test log. Both captures end before
        // the check, so its failure message is not swallowed.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool ok = diff::ZipPath(folder.string(), archive.string());
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ok);
        Bytes bytes = ReadBytes(archive);
        fs::remove(archive);
        return bytes;
    }

    // Writes the patch that turns the packed old folder into newArchive; returns its MD5.
    std::string writePatch(const fs::path& oldFolder, const Bytes& newArchive) const {
        // The patch holds differences to the archive's bytes, not to the files, so it fits only if
        // the program packs the old folder to these same bytes. Write the old folder first and
        // leave it alone until the run.
        WriteBytes(patchPath(), MakeNaivePatch(packed(oldFolder), newArchive, 4096));
        diff::Md5 md5;
        md5.update(newArchive.data(), newArchive.size());
        return diff::Md5::toHex(md5.finish());
    }

    // A patch to an archive whose last entry fails its CRC check on unpacking.
    std::string writeDamagedPatch() const {
        const fs::path crafted = root() / "crafted.zip";
        const std::vector<std::pair<std::string, std::string>> goodThenBad = {
            {"app.so", "first entry is fine"},
            {"flutter_assets/a.txt", "so is this"},
            {"zz.bin", "0123456789"}};
        zipFile zip = zipOpen64(crafted.c_str(), APPEND_STATUS_CREATE);
        for (const auto& [name, content] : goodThenBad) {
            zip_fileinfo info{};
            // Method 0 stores the bytes uncompressed, so the marker can be found in the archive as
            // plain text.
            zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, -1);
            zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
        Bytes damaged = ReadBytes(crafted);
        const std::string marker = "0123456789";
        const auto at = std::search(damaged.begin(), damaged.end(), marker.begin(), marker.end());
        EXPECT_NE(at, damaged.end());
        // Only a content byte changes; the CRC recorded in the archive stays that of the original
        // text. The MD5 is taken afterwards, so the digest check passes and the damage first shows
        // while unpacking, after two good entries.
        if (at != damaged.end()) *at = 'X';
        return writePatch(oldFolder(), damaged);
    }

    fs::path oldFolder() const { return root() / "data"; }
    fs::path patchPath() const { return root() / "update.diff"; }
    fs::path output() const { return root() / "data87"; }

    void writeOldFolder() const {
        WriteText(oldFolder() / "app.so", "version 86 code");
        WriteText(oldFolder() / "flutter_assets" / "AssetManifest.json", "{}");
        // Same size and seed as in newVersionArchive(), so this file is equal in both versions.
        WriteBytes(oldFolder() / "icudtl.dat", RandomBytes(20000, 7));
    }

    // The next version's files: one changed, one added, one gone.
    Bytes newVersionArchive() const {
        const fs::path next = root() / "next";
        WriteText(next / "app.so", "version 87 code, a little longer");
        WriteText(next / "flutter_assets" / "AssetManifest.json", "{}");
        WriteText(next / "flutter_assets" / "fonts" / "Pavu.ttf", "font");
        WriteBytes(next / "icudtl.dat", RandomBytes(20000, 7));
        // The next folder stays in place, as tests compare the unpacked output with it.
        return packed(next);
    }

    QTemporaryDir dir_;
    QProcessEnvironment env_;
};

TEST_F(DiffProgramTest, RestoresTheNewVersionIntoTheOutputFolder) {
    writeOldFolder();
    const auto oldContents = FolderContents(oldFolder());
    const std::string md5 = writePatch(oldFolder(), newVersionArchive());

    const RunResult result = run({oldFolder().string(), patchPath().string(), output().string(), md5});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Pins the whole of standard output and the order of the steps. The six characters in each
    // temporary name and the byte count vary from run to run, so they are patterns; the MD5 line
    // must repeat the digest passed in.
    const std::regex expectedOut(
        "Compressing old path: " + oldFolder().string() + " -> " + tmp().string() +
        "/diff_old_temp-[A-Za-z0-9]{6}\\.zip\n"
        "add file: app\\.so\nadd file: flutter_assets/AssetManifest\\.json\nadd file: icudtl\\.dat\n"
        "Applying patch file: " +
        patchPath().string() +
        "\n"
        "Patched successfully" +
        tmp().string() +
        "/diff_new_temp-[A-Za-z0-9]{6}\\.zip\\(\\d+ bytes\\)\n"
        "new zip md5: " +
        md5 +
        "\n"
        "Extracting to output path: " +
        output().string() +
        "\n"
        "Extracting: app\\.so\nExtracting: flutter_assets/AssetManifest\\.json\n"
        "Extracting: flutter_assets/fonts/Pavu\\.ttf\nExtracting: icudtl\\.dat\n"
        "Successfully restored to output path: " +
        output().string() + "\n");
    EXPECT_TRUE(std::regex_match(result.out, expectedOut)) << result.out;

    EXPECT_EQ(FolderContents(output()), FolderContents(root() / "next"));
    EXPECT_EQ(FolderContents(oldFolder()), oldContents) << "the old folder is only read";
    EXPECT_EQ(tempArchives(), std::vector<std::string>{});
    for (const auto& entry : fs::directory_iterator(root())) {
        EXPECT_EQ(entry.path().filename().string().find(".extract"), std::string::npos)
            << "staging folder left";
    }
}

TEST_F(DiffProgramTest, KeepsOtherFilesOfAnExistingOutputFolder) {
    writeOldFolder();
    const std::string md5 = writePatch(oldFolder(), newVersionArchive());
    WriteText(output() / "app.so", "stale");
    WriteText(output() / "flutter_assets" / "extra.txt", "mine");

    // The trailing slash must name the same folder as the path without it. app.so is in both and
    // is replaced; extra.txt is only in the output folder and stays.
    const RunResult result = run({oldFolder().string(), patchPath().string(), output().string() + "/", md5});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(ReadText(output() / "app.so"), "version 87 code, a little longer");
    EXPECT_EQ(ReadText(output() / "flutter_assets" / "extra.txt"), "mine");
    EXPECT_EQ(ReadText(output() / "flutter_assets" / "fonts" / "Pavu.ttf"), "font");
}

TEST_F(DiffProgramTest, PrintsUsageUnlessGivenFourArguments) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"a", "b", "c"}, {"a", "b", "c", "d", "e"}}) {
        SCOPED_TRACE(args.size());
        const RunResult result = run(args);
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, std::string("Usage: ") + DIFF_PROGRAM +
                                  " <old_path> <patch_file_path> <output_path> <output_patch_md5>\n"
                                  "Example: " +
                                  DIFF_PROGRAM + " old_dir patch.diff output_dir md5\n");
    }
}

// Every failure before unpacking: its code, its last line on standard error, and
// what the temporary folder holds afterwards. The output folder is never touched.
TEST_F(DiffProgramTest, EndsEachFailureWithItsCodeAndMessage) {
    writeOldFolder();
    const std::string md5 = writePatch(oldFolder(), newVersionArchive());
    fs::create_directories(root() / "empty");
    fs::create_directories(root() / "patch-folder");
    // Long enough for the 24-byte header, so it is the magic that fails: its 16th byte is '4', the
    // same change as in the wrong magic case of the patch tests.
    WriteText(root() / "corrupt.diff", "ENDSLEY/BSDIFF44 and more than twenty-four bytes");
    WriteText(root() / "unreadable" / "a.txt", "packed before the failure");
    // The link opens, but reading the start of the program's own memory fails, for root too, whom
    // permission bits would not stop. a.txt is packed before it, so the failure comes halfway and
    // leaves the one archive this case expects.
    fs::create_symlink("/proc/self/mem", root() / "unreadable" / "z.mem");
    const std::string missing = (root() / "missing").string();
    std::string upper = md5;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);

    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string errTail;
        std::size_t archivesLeft;
    };
    const std::string old = oldFolder().string(), patch = patchPath().string(), out = output().string();
    const Case kCases[] = {
        {"old path missing", {missing, patch, out, md5}, 3, "Error: Old path does not exist: " + missing, 0},
        {"patch missing", {old, missing, out, md5}, 4, "Error: Patch file does not exist: " + missing, 0},
        {"empty old folder",
         {(root() / "empty").string(), patch, out, md5},
         5,
         "no file to zip\nFailed to compress old path",
         0},
        {"unreadable old file",
         {(root() / "unreadable").string(), patch, out, md5},
         5,
         "Failed to compress old path",
         1},
        {"patch is a folder",
         {old, (root() / "patch-folder").string(), out, md5},
         6,
         "Failed to open patch file: " + (root() / "patch-folder").string() + "\nFailed to apply patch",
         0},
        {"corrupt patch",
         {old, (root() / "corrupt.diff").string(), out, md5},
         6,
         "Corrupt patch header\nFailed to apply patch",
         0},
        {"digest in capitals", {old, patch, out, upper}, 7, "Failed to diff file, md5 not eq!", 0},
        {"digest with a blank", {old, patch, out, md5 + " "}, 7, "Failed to diff file, md5 not eq!", 0},
        {"empty digest", {old, patch, out, ""}, 7, "Failed to diff file, md5 not eq!", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the archives counted below are this run's own. One that is
        // left may only be that of the old folder.
        fs::remove_all(tmp());
        fs::create_directories(tmp());
        const RunResult result = run(c.args);
        EXPECT_EQ(result.code, c.code) << result.err;
        // The step's own message, then the line of the exit code.
        EXPECT_TRUE(result.err.size() >= c.errTail.size() + 1 &&
                    result.err.compare(result.err.size() - c.errTail.size() - 1, std::string::npos,
                                       c.errTail + "\n") == 0)
            << result.err;
        EXPECT_FALSE(fs::exists(output()));
        const auto archives = tempArchives();
        EXPECT_EQ(archives.size(), c.archivesLeft);
        for (const auto& name : archives) EXPECT_EQ(name.rfind("diff_old_temp-", 0), 0u) << name;
    }
}

// A link back into the walked folders would repeat the walk without end.
TEST_F(DiffProgramTest, StopsPackingAtAFolderLinkLoop) {
    struct Case {
        const char* name;
        // A relative target counts from the folder the link is in, so ".." at sub/up is the old
        // folder itself.
        std::vector<std::pair<std::string, std::string>> links;  // where, to
        std::string named;
    };
    const Case kCases[] = {
        {"two links to the folder", {{"a", "."}, {"b", "."}}, "a"},
        {"one link to the folder", {{"self", "."}}, "self"},
        {"a link to a parent", {{"sub/up", ".."}}, "sub/up"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(oldFolder());
        WriteText(oldFolder() / "f.txt", "file");
        WriteText(oldFolder() / "sub" / "s.txt", "in sub");
        for (const auto& [where, to] : c.links) fs::create_symlink(to, oldFolder() / where);
        // The patch has to exist, or exit code 4 could hide the packing failure.
        WriteText(patchPath(), "never read");

        const RunResult result = run({oldFolder().string(), patchPath().string(), output().string(), "0"});
        EXPECT_EQ(result.code, 5);
        // The case with two links names only a: packing stops at the first link that leads back.
        EXPECT_EQ(result.err, "Link leads back into a folder being packed: " +
                                  (oldFolder() / c.named).string() + "\nFailed to compress old path\n");
        EXPECT_FALSE(fs::exists(output()));
    }
}

// A failed unpacking leaves no half-filled folder for the runner to pick up.
TEST_F(DiffProgramTest, LeavesNoPartialOutputWhenUnpackingFails) {
    writeOldFolder();
    const std::string md5 = writeDamagedPatch();

    // Without an output folder, and with one that holds the previous files.
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "existing output" : "new output");
        fs::remove_all(output());
        if (existed) WriteText(output() / "app.so", "previous");
        // The empty value needs the type FolderContents returns, so that both branches of ?:
        // agree.
        const auto before = existed ? FolderContents(output()) : decltype(FolderContents(output())){};

        const RunResult result = run({oldFolder().string(), patchPath().string(), output().string(), md5});
        EXPECT_EQ(result.code, 8) << result.err;
        EXPECT_EQ(result.err,
                  "Damaged entry in ZIP (CRC mismatch): zz.bin\nFailed to extract to output path\n");
        EXPECT_EQ(fs::exists(output()), existed);
        if (existed) {
            EXPECT_EQ(FolderContents(output()), before);
        }
        EXPECT_EQ(tempArchives(), std::vector<std::string>{});
        for (const auto& entry : fs::directory_iterator(root())) {
            EXPECT_EQ(entry.path().filename().string().find(".extract"), std::string::npos)
                << "staging folder left";
        }
    }
}

// The parent folders a failed run made for its output go again; those that were
// there before stay.
TEST_F(DiffProgramTest, RemovesTheParentFoldersAFailedRunCreated) {
    writeOldFolder();
    const std::string md5 = writeDamagedPatch();
    // The run has to make versions in both rounds, so it must go in both. install must go only in
    // the first round, where the run made it too.
    const fs::path nested = root() / "install" / "versions" / "data87";

    for (const bool installExisted : {false, true}) {
        SCOPED_TRACE(installExisted ? "install folder there before" : "no install folder");
        fs::remove_all(root() / "install");
        if (installExisted) fs::create_directories(root() / "install");

        const RunResult result = run({oldFolder().string(), patchPath().string(), nested.string(), md5});
        EXPECT_EQ(result.code, 8) << result.err;
        EXPECT_EQ(fs::exists(root() / "install"), installExisted);
        EXPECT_FALSE(fs::exists(root() / "install" / "versions"));
    }

    // A successful run keeps them.
    const std::string good = writePatch(oldFolder(), newVersionArchive());
    // writePatch() has replaced the damaged patch, so the run needs the new digest and not md5.
    EXPECT_EQ(run({oldFolder().string(), patchPath().string(), nested.string(), good}).code, 0);
    EXPECT_EQ(FolderContents(nested), FolderContents(root() / "next"));
}

// A new output folder is made as a plain mkdir would make it, not as private as the
// folder it was unpacked into.
TEST_F(DiffProgramTest, GivesANewOutputFolderTheModeOfTheUmask) {
    writeOldFolder();
    const std::string md5 = writePatch(oldFolder(), newVersionArchive());
    // The umask cannot be read without setting it, so this call also fetches the old value to put
    // back at the end. The program inherits the mask from this process.
    const mode_t saved = ::umask(022);
    for (const mode_t mask : {022, 027, 077, 002}) {
        SCOPED_TRACE(mask);
        ::umask(mask);
        fs::remove_all(output());
        EXPECT_EQ(run({oldFolder().string(), patchPath().string(), output().string(), md5}).code, 0);
        for (const fs::path& folder : {output(), output() / "flutter_assets"}) {
            struct stat status {};
            ASSERT_EQ(::stat(folder.c_str(), &status), 0) << folder;
            // 0777 with the mask's bits cleared: 022 gives 0755, 027 gives 0750, 077 gives 0700
            // and 002 gives 0775. Comparing under 07777 also catches a stray set-id or sticky bit.
            EXPECT_EQ(status.st_mode & 07777, 0777 & ~mask) << folder;
        }
    }
    ::umask(saved);
}

TEST_F(DiffProgramTest, RefusesAnEntryThatEscapesTheOutputFolder) {
    writeOldFolder();
    const fs::path crafted = root() / "crafted.zip";
    zipFile zip = zipOpen64(crafted.c_str(), APPEND_STATUS_CREATE);
    zip_fileinfo info{};
    // Taken from the output folder, this name would land in root(), which is checked below. The
    // digest passed is that of this very archive, so the refusal comes from unpacking.
    zipOpenNewFileInZip(zip, "../escaped.txt", &info, nullptr, 0, nullptr, 0, nullptr, 0, -1);
    zipWriteInFileInZip(zip, "x", 1);
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
    const std::string md5 = writePatch(oldFolder(), ReadBytes(crafted));

    const RunResult result = run({oldFolder().string(), patchPath().string(), output().string(), md5});
    EXPECT_EQ(result.code, 8);
    EXPECT_EQ(LastLine(result.err), "Failed to extract to output path");
    EXPECT_FALSE(fs::exists(root() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(output()));
}

// File-system failures with no code of their own end with 9 and one line.
TEST_F(DiffProgramTest, EndsFileSystemFailuresWithExitNine) {
    writeOldFolder();
    const std::string md5 = writePatch(oldFolder(), newVersionArchive());
    WriteText(root() / "occupied", "a file where the output folder should go");
    // Two links that point at each other: resolving either fails with too many levels of links
    // instead of not found, so the run ends with 9 and not with 3.
    fs::create_symlink("loop-b", root() / "loop-a");
    fs::create_symlink("loop-a", root() / "loop-b");

    const RunResult occupied =
        run({oldFolder().string(), patchPath().string(), (root() / "occupied").string(), md5});
    EXPECT_EQ(occupied.code, 9);
    EXPECT_EQ(occupied.err.rfind("Error: ", 0), 0u) << occupied.err;
    // One newline means one line: no message of a step may come with the error.
    EXPECT_EQ(std::count(occupied.err.begin(), occupied.err.end(), '\n'), 1);
    EXPECT_EQ(ReadText(root() / "occupied"), "a file where the output folder should go");
    EXPECT_EQ(tempArchives(), std::vector<std::string>{});

    const RunResult loop = run({(root() / "loop-a").string(), patchPath().string(), output().string(), md5});
    EXPECT_EQ(loop.code, 9);
    EXPECT_EQ(loop.err.rfind("Error: ", 0), 0u) << loop.err;
    EXPECT_EQ(loop.out, "");
}

// Holds an exclusive lock on path, as a running copy would, until destroyed.
class HeldLock {
public:
    // An flock belongs to this one open of the file, so the program's own open of it conflicts
    // even under the same user.
    explicit HeldLock(const fs::path& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, 0600)) {
        EXPECT_GE(fd_, 0) << path;
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << path;
    }
    // Closing the descriptor drops the lock, so no unlock call is needed. The file itself stays.
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_;
};

// Stands for another account; no such user has to exist. Giving a file away with chown needs root
// rights, so the test that uses this passes only when run as root.
constexpr uid_t kOtherUid = 4242;

// What another account can put in a shared folder, or what lies where the lock goes
// without being a file of this user's, must neither block the tool nor be followed.
TEST_F(DiffProgramTest, LockFilesPlantedByOthersNeitherBlockNorAreFollowed) {
    // The parts rely on the order of the program's checks: the lock comes first, then the argument
    // count. run({}) therefore ends with 2 when the lock was got and with 1 when another holder
    // kept it.
    const fs::path lock = runtime() / "Global_Diff_Upgrade_Mutex.lock";
    {
        SCOPED_TRACE("held in the shared temporary folder, by another account");
        // The program does not put its lock in the shared temporary folder, so one held here must
        // not matter, even under a name with the user's id.
        const fs::path shared = tmp() / ("Global_Diff_Upgrade_Mutex-" + std::to_string(::getuid()) + ".lock");
        HeldLock held(shared);
        ASSERT_EQ(::chown(shared.c_str(), kOtherUid, kOtherUid), 0);
        EXPECT_EQ(run({}).code, 2);
    }
    {
        SCOPED_TRACE("a link where the lock goes");
        const fs::path target = root() / "victim";
        // The run before left its lock file here, since it is not removed on exit, and
        // create_symlink needs a free name.
        fs::remove(lock);
        // The target does not exist: an open that followed the link would create it, which the
        // check below would see.
        fs::create_symlink(target, lock);
        EXPECT_EQ(run({}).code, 2);
        EXPECT_FALSE(fs::exists(target)) << "the link was followed";
        // symlink_status looks at the name itself: the link was unlinked and a regular file made
        // in its place on the second attempt.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
    }
    {
        SCOPED_TRACE("a held lock file of another account where the lock goes");
        HeldLock held(lock);
        // The held lock sits on the file, not on the name. The program opens the file, sees the
        // foreign owner, unlinks the name and makes a new file there, which nobody has locked.
        ASSERT_EQ(::chown(lock.c_str(), kOtherUid, kOtherUid), 0);
        EXPECT_EQ(run({}).code, 2);
        struct stat status {};
        ASSERT_EQ(::lstat(lock.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, ::getuid());
    }
    {
        SCOPED_TRACE("a runtime folder others can write to is passed over");
        const fs::path open = root() / "open-runtime";
        fs::create_directories(open);
        fs::permissions(open, fs::perms::all);
        env_.insert("XDG_RUNTIME_DIR", QString::fromStdString(open.string()));
        // Held so that using this folder would end with 1; getting 2 shows that the lock went to
        // the home folder.
        HeldLock held(open / "Global_Diff_Upgrade_Mutex.lock");
        EXPECT_EQ(run({}).code, 2);
    }
}

// Without a runtime folder the lock goes to a folder of the user's own in the home
// folder, and still keeps a second copy out.
TEST_F(DiffProgramTest, LocksInAPrivateHomeFolderWithoutARuntimeFolder) {
    env_.remove("XDG_RUNTIME_DIR");
    // The home folder starts without .cache, so this run has to make both levels.
    EXPECT_EQ(run({}).code, 2);
    const fs::path own = home() / ".cache" / "PavuPOS";
    struct stat status {};
    ASSERT_EQ(::lstat(own.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0700u);

    // This is the file the first run left, so holding it here stands for a copy that is still
    // running.
    HeldLock held(own / "Global_Diff_Upgrade_Mutex.lock");
    const RunResult second = run({});
    EXPECT_EQ(second.code, 1);
    EXPECT_EQ(second.err, "Another diff process is running.\n");
}

// A lock that cannot even be opened is no other copy running: the tool says what failed,
// with the system's reason, and ends with its file-system failure code.
TEST_F(DiffProgramTest, ALockThatCannotBeOpenedIsReportedWithItsReason) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* reason;
    };
    // A folder at the lock's name gives EISDIR, which is not one of the errors that make
    // OpenLockFile() unlink and try again, so it is reported at once.
    const std::vector<Case> cases = {
        {"a folder where the lock file goes",
         [&] { fs::create_directories(runtime() / "Global_Diff_Upgrade_Mutex.lock" / "inner"); },
         "Is a directory"},
        {"no runtime folder and a home that is a file",
         [&] {
             // With a regular file as home, making .cache fails, which LockFolder() passes over;
             // making PavuPOS then fails with ENOTDIR, whose text is the reason looked for.
             env_.remove("XDG_RUNTIME_DIR");
             fs::remove_all(home());
             WriteText(home(), "not a folder");
         },
         "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases build on each other, as they share the folders and env_. The second takes the
        // runtime folder out of the environment, so what the first planted there no longer
        // matters.
        c.arrange();
        const RunResult result = run({});
        EXPECT_EQ(result.code, 9);
        EXPECT_EQ(result.err.rfind("Cannot open the lock file ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("Another diff process"), std::string::npos) << result.err;
    }
}

// The first copy blocks opening a patch that is a FIFO nobody writes yet; meanwhile
// a second copy must end at once with 1, whatever its arguments.
TEST_F(DiffProgramTest, SecondCopyEndsWhileTheFirstRuns) {
    writeOldFolder();
    const fs::path fifo = root() / "patch.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    QProcess first;
    startDiff(first, {oldFolder().string(), fifo.string(), output().string(), "0"});
    ASSERT_TRUE(first.waitForStarted());
    std::string firstOut;
    // This line shows that the first copy has its lock and has reached the patch; starting the
    // second copy earlier would be a race. Output may come in pieces, so it is gathered.
    while (firstOut.find("Applying patch file: ") == std::string::npos) {
        ASSERT_TRUE(first.waitForReadyRead(30000)) << firstOut;
        firstOut += first.readAllStandardOutput().toStdString();
    }

    // No arguments would otherwise give 2, and nothing was written at patchPath(), which would
    // give 4. Getting 1 for both shows that the lock is tested before either.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {oldFolder().string(), patchPath().string(), output().string(), "0"}}) {
        const RunResult second = run(args);
        EXPECT_EQ(second.code, 1);
        EXPECT_EQ(second.out, "");
        EXPECT_EQ(second.err, "Another diff process is running.\n");
    }

    // Let the first copy go on: a patch with a broken header ends it with 6.
    const int writer = ::open(fifo.c_str(), O_WRONLY);
    // Opening for writing returns once the first copy has the FIFO open for reading.
    ASSERT_GE(writer, 0);
    // Eleven bytes are fewer than the 24-byte header. The close that follows ends the input;
    // without it the reader would wait for more.
    ASSERT_EQ(::write(writer, "not a patch", 11), 11);
    ::close(writer);
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 6);

    // Released at the end: the next run is not locked out.
    EXPECT_EQ(run({}).code, 2);
}

}  // namespace
