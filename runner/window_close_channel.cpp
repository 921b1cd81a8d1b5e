/*
 * Carries out the app's window requests by comparing the method name with each known one in turn.
 * Each branch checks its arguments before it touches the window, so a rejected call changes
 * nothing, and an unknown name ends in NotImplemented().
 */
#include "runner/window_close_channel.h"

#include "engine/method_call.h"
#include "engine/method_result.h"
#include "runner/engine_host_window.h"
#include "runner/utils.h"

namespace {

constexpr const char* kInvalidArguments = "Invalid arguments";

// The result points into the arguments and lasts only as long as they do. Null stands for
// arguments that are missing or not a map, and for an absent key.
const engine::EncodableValue* lookup(const engine::EncodableValue* arguments, const char* key) {
    const auto* map = std::get_if<engine::EncodableMap>(arguments);
    if (!map) return nullptr;
    const auto found = map->find(engine::EncodableValue(key));
    return found == map->end() ? nullptr : &found->second;
}

}  // namespace

void HandleWindowCloseCall(EngineHostWindow* window, const engine::MethodCall& call,
                           std::unique_ptr<engine::MethodResult> result) {
    const std::string& method = call.method_name();
    const engine::EncodableValue* arguments = call.arguments();
    if (method == "setPreventClose") {
        const auto* value = lookup(arguments, "preventClose");
        // Only a real bool is accepted: an integer 1 gets the same error as a missing value.
        const auto* flag = value ? std::get_if<bool>(value) : nullptr;
        if (!flag) return result->Error(kInvalidArguments);
        window->set_prevent_close(*flag);
        return result->Success();
    }
    if (method == "closeWindow") {
        // Cleared before WM_CLOSE is posted, so the flag is already off when that message is
        // handled.
        window->set_prevent_close(false);
        // The reply goes out before the close request is handled (it would die with the engine).
        HWND handle = window->GetHandle();
        result->Success();
        PostMessage(handle, WM_CLOSE, 0, 0);
        return;
    }
    if (method == "setTitle") {
        const auto* value = lookup(arguments, "title");
        const auto* title = value ? std::get_if<std::string>(value) : nullptr;
        if (!title) return result->Error(kInvalidArguments);
        window->SetTitle(NativeTextFromUtf8(*title));
        return result->Success();
    }
    if (method == "setMinSize") {
        const auto* width = lookup(arguments, "width");
        const auto* height = lookup(arguments, "height");
        if (!width || !height) return result->Error(kInvalidArguments);
        const int32_t w = ValueToInt(*width);
        const int32_t h = ValueToInt(*height);
        // Both sides must be positive: 800 by 0 is refused and the earlier minimum stays.
        if (w <= 0 || h <= 0) return result->Error(kInvalidArguments);
        window->SetMinimumSize(w, h);
        return result->Success();
    }
    if (method == "showWindow") {
        window->Show();
        return result->Success();
    }
    result->NotImplemented();
}
