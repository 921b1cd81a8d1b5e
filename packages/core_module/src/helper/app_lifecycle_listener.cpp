/*
 * Turns Qt's application states into single steps along the order of AppLifecycleState and runs
 * the callbacks of each step. The constructor takes over the current state silently, then routes
 * both signals, state change and quit, into handleStateChange. That walks from the stored state to
 * the wanted one, and step stores the new state and picks the callback from the state just left.
 */
#include "core_module/src/helper/app_lifecycle_listener.h"

#include <QGuiApplication>

namespace core_module {

namespace {

AppLifecycleState fromQt(Qt::ApplicationState state) {
    switch (state) {
        case Qt::ApplicationActive:
            return AppLifecycleState::resumed;
        case Qt::ApplicationInactive:
            return AppLifecycleState::inactive;
        case Qt::ApplicationHidden:
            return AppLifecycleState::hidden;
        case Qt::ApplicationSuspended:
            return AppLifecycleState::paused;
    }
    return AppLifecycleState::inactive;
}

void call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

AppLifecycleListener::AppLifecycleListener(Callbacks callbacks, QObject* parent)
    : QObject(parent), callbacks_(std::move(callbacks)) {
    // Without a QGuiApplication state_ stays empty until the first reported state.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        state_ = fromQt(app->applicationState());
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState s) { handleStateChange(fromQt(s)); });
    }
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this,
                [this] { handleStateChange(AppLifecycleState::detached); });
}

void AppLifecycleListener::handleStateChange(AppLifecycleState state) {
    // With no earlier state there is no way to walk, so the given state is entered directly.
    if (!state_) {
        step(state);
        return;
    }
    // One state at a time along resumed - inactive - hidden - paused - detached.
    while (*state_ != state) {
        // Relies on the enumerators' order: from resumed (0) to paused (3) the steps are 1, 2, 3,
        // which run onInactive, onHide and onPause.
        const int from = static_cast<int>(*state_);
        const int to = static_cast<int>(state);
        step(static_cast<AppLifecycleState>(from + (to > from ? 1 : -1)));
    }
}

// state_ is set before the callbacks run, so a callback that asks state() sees the new one.
// inactive and hidden can be entered from either side, and `previous` tells which callback fits.
void AppLifecycleListener::step(AppLifecycleState next) {
    const auto previous = state_;
    state_ = next;
    switch (next) {
        case AppLifecycleState::resumed:
            call(callbacks_.onResume);
            break;
        case AppLifecycleState::inactive:
            if (previous == AppLifecycleState::hidden)
                call(callbacks_.onShow);
            else if (previous == AppLifecycleState::resumed)
                call(callbacks_.onInactive);
            break;
        case AppLifecycleState::hidden:
            if (previous == AppLifecycleState::paused)
                call(callbacks_.onRestart);
            else if (previous == AppLifecycleState::inactive)
                call(callbacks_.onHide);
            break;
        case AppLifecycleState::paused:
            if (previous == AppLifecycleState::hidden) call(callbacks_.onPause);
            break;
        case AppLifecycleState::detached:
            call(callbacks_.onDetach);
            break;
    }
    if (callbacks_.onStateChange) callbacks_.onStateChange(next);
}

}  // namespace core_module
