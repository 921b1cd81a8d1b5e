/*
 * Talks to the window's runner over a method channel in both directions. init installs the handler
 * for incoming calls and switches close prevention on; the other calls each send one method and
 * throw when it does not succeed. A channel object is made anew for each use, so the service keeps
 * only its messenger pointer and the close callback.
 */
#include "tallo_win/src/window_close_service.h"

#include "engine/app_binding.h"
#include "engine/method_call_task.h"
#include "engine/method_channel.h"
#include "tallo_win/src/error_sink.h"

namespace tallo_win {

namespace {

engine::MethodChannel channelOn(engine::BinaryMessenger* messenger) {
    return engine::MethodChannel(messenger, WindowCloseService::kChannel);
}

// Built outside coroutines: GCC 12 rejects string literals in braced initialisers there.
engine::EncodableValue preventArguments(bool prevent) {
    return engine::EncodableMap{{"preventClose", prevent}};
}
engine::EncodableValue titleArguments(const std::string& title) {
    return engine::EncodableMap{{"title", title}};
}
engine::EncodableValue minSizeArguments() {
    return engine::EncodableMap{{"width", 1024}, {"height", 680}};
}

void throwOnFailure(const engine::MethodCallOutcome& outcome, const char* method) {
    // Anything but success counts as failure, and the exception's text names the method alone, as
    // in "window channel call failed: setTitle".
    if (outcome.kind != engine::MethodCallOutcome::Kind::Success)
        throw std::runtime_error(std::string("window channel call failed: ") + method);
}

}  // namespace

WindowCloseService& WindowCloseService::instance() {
    // The null messenger makes this shared instance look up the engine's messenger at each call
    // instead of holding one that may be gone.
    static WindowCloseService service(nullptr);
    return service;
}

engine::BinaryMessenger* WindowCloseService::messenger() const {
    return messenger_ != nullptr ? messenger_ : engine::AppBinding::messenger();
}

void WindowCloseService::init(std::function<void()> onClose) {
    // Stored before the handler is installed, so the first incoming call already finds it.
    onClose_ = std::move(onClose);
    channelOn(messenger())
        .SetMethodCallHandler(
            [this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
                // Every incoming call is answered with success, whatever its method, and before
                // the callback runs, so the runner does not wait for the closing work. The handler
                // captures this, so the service has to live as long as calls can arrive.
                result->Success();
                if (call.method_name() == "onWindowClose" && onClose_) onClose_();
            });
    // Not awaited: init returns at once, and a failure surfaces inside runGuarded instead of
    // reaching init's caller.
    runGuarded([this]() -> QCoro::Task<> { co_await setPreventClose(true); });
}

QCoro::Task<> WindowCloseService::setPreventClose(bool prevent) {
    const auto outcome = co_await engine::invokeMethodAsync(channelOn(messenger()), "setPreventClose",
                                                            preventArguments(prevent));
    throwOnFailure(outcome, "setPreventClose");
}

QCoro::Task<> WindowCloseService::closeWindow() {
    // Prevention was switched on by init and must be off before the window is asked to close. If
    // this throws, closeWindow is not sent.
    co_await setPreventClose(false);
    const auto outcome = co_await engine::invokeMethodAsync(channelOn(messenger()), "closeWindow");
    throwOnFailure(outcome, "closeWindow");
}

QCoro::Task<> WindowCloseService::setTitle(QString title) {
    const auto outcome = co_await engine::invokeMethodAsync(channelOn(messenger()), "setTitle",
                                                            titleArguments(title.toStdString()));
    throwOnFailure(outcome, "setTitle");
}

QCoro::Task<> WindowCloseService::setMinSize() {
    const auto outcome =
        co_await engine::invokeMethodAsync(channelOn(messenger()), "setMinSize", minSizeArguments());
    throwOnFailure(outcome, "setMinSize");
}

QCoro::Task<> WindowCloseService::showWindow() {
    const auto outcome = co_await engine::invokeMethodAsync(channelOn(messenger()), "showWindow");
    throwOnFailure(outcome, "showWindow");
}

}  // namespace tallo_win
