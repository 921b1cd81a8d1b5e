#include "diff/src/patch_tool.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "diff/src/bsdiff_patch.h"
#include "diff/src/console.h"
#include "diff/src/fatal_error.h"
#include "diff/src/file_digest.h"
#include "diff/src/folder_archive.h"
#include "diff/src/fs_util.h"
#include "diff/src/output_staging.h"
#include "diff/src/platform.h"
#include "diff/src/single_instance_guard.h"

namespace fs = std::filesystem;

namespace diff {
namespace {

// The two archives of a run. Their names are unique per run (another user could
// otherwise plant a link under a fixed name in a shared temporary folder), so a name
// reserved but never written is removed rather than left to pile up.
class TempArchives {
public:
    void reserve() {
        const fs::path folder = TempFolder();
        old_ = CreateUniqueFile(folder, "diff_old_temp", ".zip");
        new_ = CreateUniqueFile(folder, "diff_new_temp", ".zip");
    }
    std::string oldPath() const { return ToNarrow(old_); }
    std::string newPath() const { return ToNarrow(new_); }

    void removeOld() { Remove(old_); }
    void removeNew() { Remove(new_); }
    void removeOldIfUnwritten() { RemoveIfEmpty(old_); }
    void removeNewIfUnwritten() { RemoveIfEmpty(new_); }

    // After a fatal error: best effort, a second failure must not mask the first.
    void discard() noexcept {
        std::error_code ec;
        if (!old_.empty()) fs::remove(old_, ec);
        if (!new_.empty()) fs::remove(new_, ec);
    }

private:
    static void Remove(const fs::path& path) {
        std::error_code ec;
        if (path.empty() || fs::remove(path, ec) || !ec) return;
        throw FatalError("Cannot remove " + ToNarrow(path) + ": " + ec.message());
    }
    static void RemoveIfEmpty(const fs::path& path) {
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        if (!ec && size == 0) Remove(path);
    }

    fs::path old_;
    fs::path new_;
};

int RunSteps(const std::string& oldPath, const std::string& patchPath, const std::string& outputPath,
             const std::string& expectedMd5, TempArchives& archives) {
    if (!PathExists(ToFsPath(oldPath))) {
        PrintErr("Error: Old path does not exist: " + oldPath);
        return kExitOldPathMissing;
    }
    if (!PathExists(ToFsPath(patchPath))) {
        PrintErr("Error: Patch file does not exist: " + patchPath);
        return kExitPatchMissing;
    }

    archives.reserve();
    const std::string oldArchive = archives.oldPath();
    const std::string newArchive = archives.newPath();

    PrintOut("Compressing old path: " + oldPath + " -> " + oldArchive);
    if (!ZipPath(oldPath, oldArchive)) {
        PrintErr("Failed to compress old path");
        archives.removeOldIfUnwritten();
        archives.removeNew();
        return kExitCompressFailed;
    }

    PrintOut("Applying patch file: " + patchPath);
    PatchedArchive patched;
    if (!ApplyBsdiffPatch(oldArchive, patchPath, newArchive, patched)) {
        PrintErr("Failed to apply patch");
        archives.removeOld();
        archives.removeNewIfUnwritten();
        return kExitPatchFailed;
    }

    const std::string& digest = patched.md5Hex;
    PrintOut("new zip md5: " + digest);
    if (!DigestsEqual(expectedMd5, digest)) {
        PrintErr("Failed to diff file, md5 not eq!");
        archives.removeOld();
        archives.removeNew();
        return kExitDigestMismatch;
    }

    PrintOut("Extracting to output path: " + outputPath);
    {
        OutputStaging staging(ToFsPath(outputPath));
        if (!UnzipBytesToDirectory(patched.bytes.get(), patched.size, newArchive,
                                   ToNarrow(staging.folder())) ||
            !staging.commit()) {
            PrintErr("Failed to extract to output path");
            archives.removeOld();
            archives.removeNew();
            return kExitExtractFailed;
        }
    }

    archives.removeOld();
    archives.removeNew();
    PrintOut("Successfully restored to output path: " + outputPath);
    return kExitRestored;
}

}  // namespace

int RunPatchTool(int argc, char** argv) {
    // Before the argument check: a second copy ends with 1 whatever it was given.
    SingleInstanceGuard guard;
    if (!guard.owned() && !guard.error().empty()) {
        PrintErr(guard.error());
        return kExitFatal;
    }
    if (!guard.owned()) {
        PrintErr("Another diff process is running.");
        return kExitAlreadyRunning;
    }
    const std::string program = argc > 0 && argv[0] ? argv[0] : "diff";
    if (argc != 5) {
        PrintErr("Usage: " + program + " <old_path> <patch_file_path> <output_path> <output_patch_md5>");
        PrintErr("Example: " + program + " old_dir patch.diff output_dir md5");
        return kExitUsage;
    }

    TempArchives archives;
    try {
        return RunSteps(argv[1], argv[2], argv[3], argv[4], archives);
    } catch (const std::exception& e) {
        // An exit code of its own, so the runner never reads it as one of 0 to 8.
        PrintErr(std::string("Error: ") + e.what());
        archives.discard();
        return kExitFatal;
    }
}

}  // namespace diff
