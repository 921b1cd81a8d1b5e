#pragma once

#include "core_module/src/base/base_page_state.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace core_module {
class AppLifecycleListener;
class FileSyncManager;
class FileSyncWorker;
class PageRouteInfo;
class UploadFileStore;
}  // namespace core_module

class QStackedLayout;

namespace pos_module {

class DashboardOfflinePackage;

// What the dashboard page can be given; the defaults are the application's.
struct PosDashboardPageOptions {
    std::chrono::milliseconds heartInterval{std::chrono::seconds(300)};
    std::chrono::milliseconds upgradeInterval{std::chrono::seconds(3600)};
    // The offline package download of the store, registered for the page's life; none: the
    // database check and the download page are skipped.
    std::function<std::shared_ptr<DashboardOfflinePackage>()> offlinePackage;
    // The upload-file manager started and stopped with the page; none: the application's.
    core_module::FileSyncManager* fileSync = nullptr;
    // Opens the upload database; none: the file of the current flavor.
    std::function<std::shared_ptr<core_module::UploadFileStore>()> uploadStore;
    // The two layouts; none: empty placeholders. The mobile one is made when the page first gets narrow.
    std::function<QWidget*()> desktopLayout;
    std::function<QWidget*()> mobileLayout;
};

// The frame of the POS session: while it exists the store's POS services live in DI, the
// heartbeat and the periodic checks run and the sync worker's log lines reach the application log.
// Its teardown closes and unregisters them again. Narrower than kNarrowWidth it shows the mobile layout.
class PosDashboardPage : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kNarrowWidth = 600;

    explicit PosDashboardPage(PosDashboardPageOptions options = {}, QWidget* parent = nullptr);
    ~PosDashboardPage() override;

    core_module::AppLifecycleListener* lifecycleListener() const { return lifecycle_; }
    QWidget* desktopLayout() const { return desktop_; }
    // Null until the page was first narrow.
    QWidget* mobileLayout() const { return mobile_; }
    QWidget* shownLayout() const;

    // The two log subscriptions, kept for the teardown.
    struct Subscriptions;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void registerServices();
    void startBackgroundDuties();
    void forwardSyncLogs();
    void startTimerTasks();
    void buildLayouts();
    void showLayoutFor(int width);

    PosDashboardPageOptions options_;
    core_module::AppLifecycleListener* lifecycle_ = nullptr;
    core_module::FileSyncManager* fileSync_ = nullptr;
    std::shared_ptr<Subscriptions> subscriptions_;
    QStackedLayout* layouts_ = nullptr;
    QWidget* desktop_ = nullptr;
    QWidget* mobile_ = nullptr;
};

// The upload workers the shell supplies (the member pictures' one). A fresh set goes to the file sync
// before each init, because the manager drops its workers when it is disposed.
using PosFileSyncWorkers = std::function<std::vector<std::shared_ptr<core_module::FileSyncWorker>>()>;
void setPosFileSyncWorkers(PosFileSyncWorkers workers);
// The dashboard's start of the file sync: the supplied workers, then init over the store.
void startPosFileSync(core_module::FileSyncManager& manager,
                      std::shared_ptr<core_module::UploadFileStore> store,
                      std::chrono::milliseconds interval);

// The page of the route "PosDashboardRoute" ("/posDashboard").
QWidget* buildPosDashboardRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
