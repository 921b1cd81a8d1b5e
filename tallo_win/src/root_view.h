#pragma once

#include "core_base/src/base/stream.h"

#include <QColor>
#include <QWidget>

#include <memory>

namespace core_module {
class AppRouter;
class RouterView;
}  // namespace core_module

namespace tallo_win {

class ExitSequence;

// The running application's root: the router's pages in the theme and language of the AppBloc,
// the close confirmation for the runner's close requests and the exit sequence.
class RootView : public QWidget {
    Q_OBJECT
public:
    RootView(std::shared_ptr<core_module::AppRouter> router, std::shared_ptr<ExitSequence> exit,
             QWidget* parent = nullptr);

    core_module::RouterView* routerView() const { return routerView_; }
    // "Are you sure to close the POS?"; confirming runs the exit sequence.
    void showCloseConfirmation();
    void exitApp();
    ~RootView() override;

private:
    void applyTheme();

    core_module::RouterView* routerView_;
    std::shared_ptr<ExitSequence> exit_;
    // An ExitAppEvent (the installer took over) runs the exit sequence.
    core_module::StreamSubscription exitRequests_;
    // A new primary colour in the AppBloc builds the theme again.
    core_module::StreamSubscription themeChanges_;
    bool themed_ = false;
    QColor themePrimary_;
};

// The exit steps of the running application: flush the log, stop the downloader, wait 150 ms,
// close the AppBloc and the upgrade bloc, close both databases through the sync worker, then close the
// window.
std::shared_ptr<ExitSequence> applicationExitSequence();

}  // namespace tallo_win
