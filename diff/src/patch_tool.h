#pragma once

namespace diff {

// The process exit codes; the runner only logs them.
enum ExitCode : int {
    kExitRestored = 0,
    kExitAlreadyRunning = 1,
    kExitUsage = 2,
    kExitOldPathMissing = 3,
    kExitPatchMissing = 4,
    kExitCompressFailed = 5,
    kExitPatchFailed = 6,
    kExitDigestMismatch = 7,
    kExitExtractFailed = 8,
    // A file-system failure with no code of its own; kept apart from 0 to 8.
    kExitFatal = 9,
};

// Packs the old data folder, patches the archive, checks its MD5 and unpacks it into
// the output folder. argv: program, old path, patch file, output path, expected MD5.
int RunPatchTool(int argc, char** argv);

}  // namespace diff
