#pragma once

#include <QObject>

#include <functional>
#include <optional>

namespace core_module {

// The application's life-cycle, in the order it moves through them.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

// Follows the application's state (QGuiApplication::applicationState, and detached when the
// application is about to quit) and calls the callbacks of each step. A jump, such as from
// resumed straight to paused, walks through the states between, so every callback of the way runs.
class AppLifecycleListener : public QObject {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> onResume;
        std::function<void()> onInactive;
        std::function<void()> onHide;
        std::function<void()> onShow;
        std::function<void()> onPause;
        std::function<void()> onRestart;
        std::function<void()> onDetach;
        std::function<void(AppLifecycleState)> onStateChange;
    };

    explicit AppLifecycleListener(Callbacks callbacks, QObject* parent = nullptr);

    std::optional<AppLifecycleState> state() const { return state_; }
    void handleStateChange(AppLifecycleState state);

private:
    void step(AppLifecycleState next);

    Callbacks callbacks_;
    std::optional<AppLifecycleState> state_;
};

}  // namespace core_module
