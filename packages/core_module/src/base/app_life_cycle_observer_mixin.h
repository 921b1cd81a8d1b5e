#pragma once

#include "core_module/src/helper/app_lifecycle_listener.h"

#include <memory>

namespace core_module {

// Lets a page state react when the whole application is resumed, paused or detached:
//   class PosDashboardPage : public AppLifeCycleObserverMixin<BasePageState> { ...
//       void onResumedLifeCycle() override; };
// The page's initState() runs the base's first, then starts listening.
template <class Base>
class AppLifeCycleObserverMixin : public Base {
public:
    using Base::Base;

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
