#pragma once

#include "core_module/src/helper/app_lifecycle_listener.h"

#include <memory>
#include <optional>

namespace core_module {

// The desktop system the program runs on, as the pages' life-cycle disposal sees it.
enum class LifeCycleDesktop { windows, macOs, linuxOs };

// The build's own system, or the one a test set.
LifeCycleDesktop lifeCycleDesktop();
// Tests stand in another system; none gives the build's own back.
void setLifeCycleDesktop(std::optional<LifeCycleDesktop> desktop);
// Windows and macOS take a page's listener off when the page is disposed; Linux keeps it until
// the page itself goes.
bool lifeCycleListenerRemovedOnDispose();

// Lets a page state react when the whole application is resumed, paused or detached:
//   class PosDashboardPage : public AppLifeCycleObserverMixin<BasePageState> { ...
//       void onResumedLifeCycle() override; };
// The page's initState() runs the base's first, then starts listening. Its disposal runs the
// base's, then takes the listener off where the desktop asks for it.
template <class Base>
class AppLifeCycleObserverMixin : public Base {
public:
    using Base::Base;
    ~AppLifeCycleObserverMixin() { dispose(); }

    AppLifecycleListener* lifeCycleListener() const { return listener_.get(); }

protected:
    void initState() {
        Base::initState();
        listener_ = std::make_unique<AppLifecycleListener>(AppLifecycleListener::Callbacks{
            .onResume = [this] { onResumedLifeCycle(); },
            .onInactive = [this] { onInactiveLifeCycle(); },
            .onHide = [this] { onHideLifeCycle(); },
            .onShow = [this] { onShowLifeCycle(); },
            .onPause = [this] { onPausedLifeCycle(); },
            .onRestart = {},
            .onDetach = [this] { onDetachLifeCycle(); },
            .onStateChange = {},
        });
    }

    void dispose() {
        Base::dispose();
        if (lifeCycleListenerRemovedOnDispose()) listener_.reset();
    }

    // The release step of pages that stop listening before they go.
    void disposeLifeCycleListener() { listener_.reset(); }

    virtual void onResumedLifeCycle() {}
    virtual void onPausedLifeCycle() {}
    virtual void onDetachLifeCycle() {}
    virtual void onHideLifeCycle() {}
    virtual void onInactiveLifeCycle() {}
    virtual void onShowLifeCycle() {}

private:
    std::unique_ptr<AppLifecycleListener> listener_;
};

}  // namespace core_module
