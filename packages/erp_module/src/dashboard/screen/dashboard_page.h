#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/pop_guard.h"
#include "erp_module/src/dashboard/screen/route_destination.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QStackedWidget;

namespace core_module {
class FileSyncManager;
class ShorebirdManager;
class TabsRouter;
class TimerService;
class UploadFileStore;
}  // namespace core_module

namespace erp_module {

class ErpBottomNavigationBar;
class HomePage;
struct DashboardTabChangedEvent;
struct MoreTabUpdatedEvent;
struct SyncUserInfoEvent;

// What the dashboard can be given; the defaults are the application's.
struct DashboardPageOptions {
    // The upload-file manager started with the page (with the visit photo workers) and stopped
    // with it; none: the application's.
    core_module::FileSyncManager* fileSync = nullptr;
    // Opens the upload database; none: the file of the current flavor.
    std::function<std::shared_ptr<core_module::UploadFileStore>()> uploadStore;
    // How often the signed-in user's account data is refreshed, and the timers that do it; none:
    // the application's.
    std::chrono::milliseconds accountDataInterval{60000};
    core_module::TimerService* timers = nullptr;
    // The code-push check and polling; none: the application's.
    core_module::ShorebirdManager* codePush = nullptr;
    // The time of a back request; none: a steady clock.
    std::function<std::chrono::milliseconds()> clock;
    // Shows the hint of the first back; none: a toast.
    std::function<void(const QString&)> exitHint;
    // Leaves the program after the second back; none: the shell's exit steps, which close the
    // main window.
    std::function<void()> leave;
};

// The ERP application's frame ("/erp"): Home, the middle tabs and More over a bottom bar, every
// tab page built at once and kept in a stack; with Home alone, the home page's no-permission card.
// A back request while the tabs show hints first and leaves the program when a second one comes
// within two seconds.
class DashboardPage : public QWidget, public core_module::PopGuardedPage {
    Q_OBJECT
public:
    static constexpr int kTabFadeMs = 300;
    static constexpr std::chrono::milliseconds kExitWindow{2000};
    // The account-data job's key in the timers starts with this; each page has its own, so a page
    // going after its successor came leaves the successor's job running.
    static inline const QString kAccountDataTask = QStringLiteral("erp_account_data");

    explicit DashboardPage(QWidget* parent = nullptr);
    explicit DashboardPage(DashboardPageOptions options, QWidget* parent = nullptr);
    ~DashboardPage() override;

    const RouteDestinations& destinations() const { return destinations_; }
    // Null with Home alone.
    ErpBottomNavigationBar* bottomBar() const { return bar_; }
    const std::shared_ptr<core_module::TabsRouter>& tabsRouter() const { return tabs_; }
    // The page of each destination, in their order (empty with Home alone).
    const std::vector<QPointer<QWidget>>& tabPages() const { return pages_; }
    QWidget* currentTabPage() const;
    // The no-permission home shown instead of the tabs, or null.
    HomePage* noPermissionHome() const { return noPermissionHome_; }

    // Reads the middle items and permissions as they are now; `refresh` lays the tabs out again.
    void buildDestinations(bool refresh = false);

    const QString& accountDataTask() const { return accountDataTask_; }

    // A system back never pops the frame: with the tabs shown it runs the back rule.
    bool allowsSystemPop() override;

private:
    void layOut();
    void clearLayout();
    void buildTabs();
    void showActiveTab(bool fade);
    void handleChangeEvent(const DashboardTabChangedEvent& event);
    void handleMoreTabUpdated(const MoreTabUpdatedEvent& event);
    QCoro::Task<> reloadMiddleItems();
    QCoro::Task<> handleSyncUserInfo();
    // The user's account data from the server, then the saved sign-in rewritten.
    static QCoro::Task<> refreshAccountData();
    void onBackPressed();
    void startBackgroundChecks();
    void startFileSync(const DashboardPageOptions& options);

    RouteDestinations destinations_;
    QWidget* content_ = nullptr;
    // all three live in content_
    QStackedWidget* stack_ = nullptr;
    ErpBottomNavigationBar* bar_ = nullptr;
    HomePage* noPermissionHome_ = nullptr;
    std::vector<QPointer<QWidget>> pages_;
    std::shared_ptr<core_module::TabsRouter> tabs_;
    core_module::StreamSubscription tabChangedListener_;
    core_module::StreamSubscription moreTabListener_;
    core_module::StreamSubscription syncUserInfoListener_;
    core_module::TimerService* timers_ = nullptr;
    QString accountDataTask_;
    core_module::ShorebirdManager* codePush_ = nullptr;
    std::function<std::chrono::milliseconds()> clock_;
    std::function<void(const QString&)> exitHint_;
    std::function<void()> leave_;
    std::optional<std::chrono::milliseconds> lastBackPress_;
    std::vector<MoreItem> builtMiddleItems_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    core_module::FileSyncManager* fileSync_ = nullptr;
};

}  // namespace erp_module
