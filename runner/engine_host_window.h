#pragma once

#include <memory>

#include "engine/app_entry.h"
#include "engine/engine.h"
#include "runner/win32_window.h"

namespace engine {
class EngineViewController;
class MethodChannel;
}  // namespace engine

inline constexpr const char* kWindowCloseChannel = "com.sorbane.window_close";
inline constexpr const char* kDiffChannel = "com.sorbane.diff";

// The main window: starts the engine on the project, hosts its view, registers
// the plug-ins and the runner's two channels, shows itself after the first frame
// and, while closing is prevented, turns close requests into "onWindowClose".
class EngineHostWindow : public Win32Window {
public:
    explicit EngineHostWindow(const engine::EngineProject& project);
    // For tests: the app comes from an entry function instead of the data folder.
    EngineHostWindow(const engine::EngineProject& project, engine::AppEntryFunction entry);
    ~EngineHostWindow() override;

    bool prevent_close() const { return prevent_close_; }
    void set_prevent_close(bool prevent_close) { prevent_close_ = prevent_close; }
    engine::EngineViewController* view_controller() const { return view_controller_.get(); }

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;

private:
    engine::EngineProject project_;
    engine::AppEntryFunction entry_ = nullptr;
    std::unique_ptr<engine::EngineViewController> view_controller_;
    std::unique_ptr<engine::MethodChannel> window_close_channel_;
    bool prevent_close_ = true;
};
