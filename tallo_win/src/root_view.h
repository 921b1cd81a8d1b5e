#pragma once

#include "core_base/src/base/stream.h"
#include "tallo_win/src/exit_sequence.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <vector>

namespace core_module {
class AppRouter;
class RouterView;
}  // namespace core_module

namespace tallo_win {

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

// The exit steps of the running application before the window closes: flush the log, write the
// POS module's price cache and open carts, stop the downloader, wait 150 ms, close the AppBloc and
// the upgrade bloc, close both databases through the sync worker and stop it; when the open carts
// could not all be written, say so in a dialog the user closes (a refused price cache is only
// logged: the prices are pulled again).
std::vector<ExitSequence::Step> applicationExitSteps();
// "Some open carts or prices could not be saved on this computer. ..." over the root navigator;
// completes when the user has closed it (at once without a navigator).
QCoro::Task<> tellCartsNotAllSavedAtExit();
// Those steps, then close the window.
std::shared_ptr<ExitSequence> applicationExitSequence();

}  // namespace tallo_win
