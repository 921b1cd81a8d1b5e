#include "runner/diff_channel.h"

#include <iostream>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/method_call.h"
#include "engine/method_result.h"
#include "runner/utils.h"

namespace {

const engine::EncodableValue* lookup(const engine::EncodableMap& map, const char* key) {
    const auto found = map.find(engine::EncodableValue(key));
    return found == map.end() ? nullptr : &found->second;
}

// The tool compares the digest byte for byte; anything else must not reach its command line.
bool isMd5Text(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

NativeText nativeFromAscii(const std::string& text) {
    return NativeText(text.begin(), text.end());
}

void handleApplyPatch(const engine::EncodableValue* arguments, std::unique_ptr<engine::MethodResult> result) {
    const auto* map = std::get_if<engine::EncodableMap>(arguments);
    if (!map) return result->Error("arguments error");
    const auto* patch_value = lookup(*map, "patchFile");
    const auto* version_value = lookup(*map, "versionCode");
    const auto* md5_value = lookup(*map, "newMd5");
    if (!patch_value || !version_value || !md5_value) return result->Error("missing argument");

    const auto* patch_file = std::get_if<std::string>(patch_value);
    const auto* new_md5 = std::get_if<std::string>(md5_value);
    if (!patch_file || patch_file->empty() || !new_md5 || !isMd5Text(*new_md5) ||
        !version_value->IsInteger() ||
        version_value->LongValue() != static_cast<int32_t>(version_value->LongValue()))
        return result->Error("arguments error");
    const auto version_code = static_cast<int32_t>(version_value->LongValue());

    const NativeText folder = GetExeDirectory().native();
    PatchJob job;
    job.program = JoinPath(folder, nativeFromAscii(kDiffProgramName));
    job.current_folder = JoinPath(folder, nativeFromAscii(GetDataFolderName()));
    job.patch_file = *patch_file;
    job.new_folder = JoinPath(folder, nativeFromAscii("data" + std::to_string(version_code)));
    job.new_md5 = *new_md5;
    try {
        std::thread(&RunPatchJob, std::move(job)).detach();
    } catch (const std::system_error&) {
        return result->Error("patch start failed");
    }
    result->Success();
}

}  // namespace

void HandleDiffCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    const std::string& method = call.method_name();
    if (method == "entryPath") return result->Success(Utf8FromPath(GetExeDirectory()));
    if (method == "applyPatch") return handleApplyPatch(call.arguments(), std::move(result));
    if (method == "versionCode") {
        const auto scan = ScanDataFolders(GetExeDirectory(), std::cout, std::cerr);
        return result->Success(ChooseVersionCode(scan, GetBuildNumber()));
    }
    // The app never sends another name; answering beats leaving its caller waiting.
    result->NotImplemented();
}

void RunPatchJob(PatchJob job) {
    uint32_t exit_code = 0;
    const bool ran = RunDiffExe(job.program, job.current_folder, NativeTextFromUtf8(job.patch_file),
                                job.new_folder, NativeTextFromUtf8(job.new_md5), &exit_code);
    // One write per line, so that lines of parallel jobs do not interleave.
    std::ostringstream line;
    if (ran) {
        line << "diff.exe finished, exit code: " << exit_code << '\n';
        std::cout << line.str() << std::flush;
    } else {
        line << "RunDiffExe failed!" << '\n';
        std::cerr << line.str() << std::flush;
    }
}
