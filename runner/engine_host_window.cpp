#include "runner/engine_host_window.h"

#include "engine/method_channel.h"
#include "engine/standard_method_codec.h"
#include "engine/view_controller.h"
#include "runner/diff_channel.h"
#include "runner/plugin_registrant.h"
#include "runner/window_close_channel.h"

EngineHostWindow::EngineHostWindow(const engine::EngineProject& project) : project_(project) {}

EngineHostWindow::EngineHostWindow(const engine::EngineProject& project, engine::AppEntryFunction entry)
    : project_(project), entry_(entry) {}

EngineHostWindow::~EngineHostWindow() {
    window_close_channel_.reset();
    view_controller_.reset();
}

bool EngineHostWindow::OnCreate() {
    if (!Win32Window::OnCreate()) return false;
    const RECT frame = GetClientArea();
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    view_controller_ = entry_
                           ? std::make_unique<engine::EngineViewController>(width, height, project_, entry_)
                           : std::make_unique<engine::EngineViewController>(width, height, project_);
    engine::Engine* engine = view_controller_->engine();
    if (!engine || !view_controller_->view()) return false;

    RegisterDesktopPlugins(engine);

    const auto* codec = &engine::StandardMethodCodec::GetInstance();
    window_close_channel_ =
        std::make_unique<engine::MethodChannel>(engine->messenger(), kWindowCloseChannel, codec);
    window_close_channel_->SetMethodCallHandler(
        [this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
            HandleWindowCloseCall(this, call, std::move(result));
        });
    // The handler stays with the messenger for the engine's life; the channel object is not needed.
    engine::MethodChannel(engine->messenger(), kDiffChannel, codec).SetMethodCallHandler(&HandleDiffCall);

    AttachChildWindow(static_cast<HWND>(view_controller_->NativeView()));
    engine->SetNextFrameCallback([this] { Show(); });
    // A frame must be pending even when the first one was drawn already, or the window stays hidden.
    view_controller_->ForceRedraw();
    return true;
}

void EngineHostWindow::OnDestroy() {
    if (view_controller_) view_controller_.reset();
    Win32Window::OnDestroy();
}

LRESULT EngineHostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    if (message == WM_CLOSE && prevent_close_ && window_close_channel_ && view_controller_) {
        window_close_channel_->InvokeMethod("onWindowClose", nullptr);
        return 0;
    }
    // Our engine handles no top-level window message of its own, so nothing is offered to it here.
    if (message == WM_FONTCHANGE && view_controller_ && view_controller_->engine())
        view_controller_->engine()->ReloadSystemFonts();
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}
