#pragma once

#include <memory>

namespace engine {
class MethodCall;
class MethodResult;
}  // namespace engine

class EngineHostWindow;

// The runner's side of "com.sorbane.window_close": the app controls closing,
// title, minimum size and showing of `window`. Answers every call once.
void HandleWindowCloseCall(EngineHostWindow* window, const engine::MethodCall& call,
                           std::unique_ptr<engine::MethodResult> result);
