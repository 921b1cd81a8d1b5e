#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runner/win32_types.h"

namespace engine {
class MethodCall;
class MethodResult;
}  // namespace engine

// What one patch thread needs; it owns these texts.
struct PatchJob {
    NativeText program;         // the patch tool beside the runner
    NativeText current_folder;  // the data folder the folder rule picks now
    std::string patch_file;     // UTF-8, as received
    NativeText new_folder;      // "data<versionCode>" beside the runner
    std::string new_md5;        // UTF-8, 32 hexadecimal digits
};

#if defined(_WIN32)
inline constexpr const char* kDiffProgramName = "diff.exe";
#else
inline constexpr const char* kDiffProgramName = "diff";
#endif

// The runner's side of "com.sorbane.diff": "entryPath", "versionCode", "applyPatch".
void HandleDiffCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);

// Runs the patch tool and writes its outcome line; the body of the patch thread.
void RunPatchJob(PatchJob job);

// Starts the tool with the four arguments (as an argument list, never through a
// shell), waits for it and gives its exit code. False, with the system's error
// code, when it cannot be started.
bool RunDiffExe(const NativeText& program, const NativeText& old_folder, const NativeText& patch_file,
                const NativeText& new_folder, const NativeText& new_md5, uint32_t* exit_code);
