/*
 * Hosts the main tabs and starts the work that runs beside them. The More tab's items and the
 * user's permissions give the destinations, from which either a lone home page or a page stack
 * with a bottom bar is built; a change of either builds them anew. Tab choices pass through the
 * tabs router, whose listener switches page and bar together. Work that may finish after the page
 * is gone checks a weak copy of alive_ before it touches a member.
 */
#include "erp_module/src/dashboard/screen/dashboard_page.h"

#include "config_module/src/flavor.h"
#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"
#include "core_base/src/ui/file_picker/cache/file_sync_start.h"
#include "core_base/src/ui/file_picker/cache/upload_file_store.h"
#include "core_module/src/diff/shorebird_manager.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/animation/fade_in.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/db/upload_file_store_db.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/dashboard/screen/erp_bottom_navigation_bar.h"
#include "erp_module/src/home/screen/home_page.h"
#include "erp_module/src/more/screen/more_tab_layout_store.h"
#include "erp_module/src/route/dashboard_tab_changed_event.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/route/more_tab_updated_event.h"
#include "erp_module/src/route/sync_user_info_event.h"
#include "erp_module/src/visit/image_sync_worker/visit_image_sync_worker.h"
#include "service_module/src/user/user_open_service.h"

#include <QElapsedTimer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Without a registered user service the answer is a default-made permission, so the tabs can still
// be worked out.
service_module::OpenUserPermission dashboardPermission() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->permission() : service_module::OpenUserPermission{};
}

// The builder of a tab route: the "/erp" declaration of the running router, else the module's own.
const core_module::PageBuilder* dashboardTabBuilder(const QString& routeName) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (auto* router = navigator ? dynamic_cast<core_module::AppRouter*>(&navigator->router()) : nullptr) {
        if (const auto* dashboard = router->declarationOf(QString::fromLatin1(kErpDashboardRouteName))) {
            for (const auto& child : dashboard->children)
                if (child.name == routeName && child.builder) return &child.builder;
            // A router that declares the dashboard has the last word: a tab missing among its
            // children gets no builder, and the module's own table is not asked.
            return nullptr;
        }
    }
    const auto found = erpRoutePages().find(routeName);
    return found == erpRoutePages().end() ? nullptr : &found->second;
}

// Milliseconds since the first call, from a timer started once. Only differences between two
// answers mean anything, which is all the back press needs, and they do not follow changes of the
// wall clock.
std::chrono::milliseconds dashboardSteadyNow() {
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return std::chrono::milliseconds(timer.elapsed());
}

QWidget* dashboardTabPage(const RouteDestination& destination) {
    const auto route = destination.route();
    // A missing builder and a builder that returns null both end in the blank page, so each
    // destination has a page and the indices stay in line.
    if (const auto* builder = dashboardTabBuilder(route.routeName()))
        if (QWidget* page = (*builder)(route)) return page;
    return new QWidget;  // a destination is made only for declared routes
}

}  // namespace

DashboardPage::DashboardPage(QWidget* parent) : DashboardPage(DashboardPageOptions{}, parent) {}

// Each helper that the options leave empty falls back to the application's own one. The options
// are still read below for the file sync and the timer, so only the callbacks are moved out here.
DashboardPage::DashboardPage(DashboardPageOptions options, QWidget* parent)
    : QWidget(parent),
      timers_(options.timers ? options.timers : &core_module::TimerService::instance()),
      codePush_(options.codePush ? options.codePush : &core_module::ShorebirdManager::instance()),
      clock_(options.clock ? std::move(options.clock) : dashboardSteadyNow),
      exitHint_(options.exitHint ? std::move(options.exitHint)
                                 : [](const QString& hint) { core_module::showToast(hint); }),
      leave_(options.leave ? std::move(options.leave)
                           : [] { core_module::EventHub::fire(core_module::ExitAppEvent{}); }) {
    setObjectName(QStringLiteral("DashboardPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // the middle items as the last load or change left them, for this user's permissions; the
    // company's stored layout follows
    MoreTabLayoutStore::setMiddleItems(MoreTabLayoutStore::middleItemsCopy());
    // Built at once from the items in memory, so the page has content while the stored layout is
    // still loading.
    buildDestinations(true);
    auto reloading = reloadMiddleItems();
    (void)reloading;  // not waited for
    // The weak copy expires with the page, so an event delivered late finds it gone and does
    // nothing. The two listeners below follow the same rule.
    tabChangedListener_ = core_module::EventHub::on<DashboardTabChangedEvent>().listen(
        [this, alive = std::weak_ptr<bool>(alive_)](const DashboardTabChangedEvent& event) {
            if (alive.lock()) handleChangeEvent(event);
        });
    moreTabListener_ = core_module::EventHub::on<MoreTabUpdatedEvent>().listen(
        [this, alive = std::weak_ptr<bool>(alive_)](const MoreTabUpdatedEvent& event) {
            if (alive.lock()) handleMoreTabUpdated(event);
        });
    syncUserInfoListener_ = core_module::EventHub::on<SyncUserInfoEvent>().listen(
        [this, alive = std::weak_ptr<bool>(alive_)](const SyncUserInfoEvent&) {
            if (!alive.lock()) return;
            auto syncing = handleSyncUserInfo();
            (void)syncing;
        });
    startFileSync(options);
    startBackgroundChecks();
    // Each page gets a key of its own, ending in #1, #2 and so on. If a new page is made before
    // the old one is destroyed, the old destructor then unregisters only its own timer.
    static int pagesMade = 0;
    accountDataTask_ = kAccountDataTask + QLatin1Char('#') + QString::number(++pagesMade);
    timers_->registerTask({.key = accountDataTask_,
                           .interval = options.accountDataInterval,
                           .callback = &DashboardPage::refreshAccountData,
                           .autoStart = true});
    // the code-push check answers "not available" on the desktop; it is asked all the same
    auto checking = codePush_->checkForUpdate();
    (void)checking;
    codePush_->startPolling();
}

DashboardPage::~DashboardPage() {
    // the code-push polling, the timer, the upload manager, then the subscriptions
    codePush_->stopPolling();
    timers_->unregister(accountDataTask_);
    // Set only when the sync was started by this page, so a manager that did not start is not
    // disposed here.
    if (fileSync_) {
        auto disposing = fileSync_->dispose();  // runs on by itself
        (void)disposing;
    }
    syncUserInfoListener_.cancel();
    tabChangedListener_.cancel();
    moreTabListener_.cancel();
}

// The weak copy is taken before the wait, since the page may be destroyed meanwhile; after it no
// member is touched until the lock succeeds. Without a user service there is no wait and the tabs
// are simply built again.
QCoro::Task<> DashboardPage::handleSyncUserInfo() {
    const std::weak_ptr<bool> alive = alive_;
    if (const auto users = core_module::DI::tryGet<service_module::UserOpenService>()) {
        auto syncing = users->syncUserInfo();
        co_await std::move(syncing);
    }
    // the permissions may have changed, and with them the More tab
    if (alive.lock()) buildDestinations(true);
}

// The answer is false in both cases; bar_ exists only in the layout with tabs, and there the press
// also counts towards leaving.
bool DashboardPage::allowsSystemPop() {
    // with Home alone there is no back interception
    if (bar_) onBackPressed();
    return false;
}

void DashboardPage::onBackPressed() {
    const auto now = clock_();
    // The first press, or one after the window has run out, only shows the hint and starts a new
    // window; the next one within it leaves. The limit itself still counts: with a window of 2000
    // ms, presses at 1000 and 3000 leave, but 1000 and 3001 give the hint again.
    if (!lastBackPress_ || now - *lastBackPress_ > kExitWindow) {
        lastBackPress_ = now;
        exitHint_(erp_module::ErpTexts::current().press_again_to_exit());
        return;
    }
    leave_();
}

// Uses no member of the page, so a run still under way may outlast it. The user data is waited for
// before the login cache is updated; the timer and the start-up checks both come through here.
QCoro::Task<> DashboardPage::refreshAccountData() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    if (!users) co_return;
    auto syncing = users->syncUserData();
    co_await std::move(syncing);
    auto caching = users->updateLoginCache();
    co_await std::move(caching);
}

// Keeps the items it built from, so that reloadMiddleItems can tell whether a loaded layout
// differs. With refresh false only the destinations are worked out and the widgets stay as they
// are.
void DashboardPage::buildDestinations(bool refresh) {
    builtMiddleItems_ = MoreTabLayoutStore::middleItemsCopy();
    destinations_ = dashboardDestinations(builtMiddleItems_, dashboardPermission());
    if (refresh) layOut();
}

QCoro::Task<> DashboardPage::reloadMiddleItems() {
    // After the wait the comparison is with what was last built, not with the items from before
    // the load: a More tab update may have rebuilt the tabs in between.
    const std::weak_ptr<bool> alive = alive_;
    auto loading = MoreTabLayoutStore::load();
    co_await std::move(loading);
    // the tab pages are built once: only a layout that differs builds them again
    if (alive.lock() && MoreTabLayoutStore::middleItemsCopy() != builtMiddleItems_) buildDestinations(true);
}

void DashboardPage::handleMoreTabUpdated(const MoreTabUpdatedEvent& event) {
    // The store is set first because buildDestinations reads the items back from it, not from the
    // event.
    MoreTabLayoutStore::setMiddleItems(event.items);
    auto saving = MoreTabLayoutStore::save();
    (void)saving;  // not waited for
    buildDestinations(true);
}

QWidget* DashboardPage::currentTabPage() const {
    return stack_ ? stack_->currentWidget() : nullptr;
}

// Stack, bar and lone home page all live inside content_, so only that is deleted and the other
// pointers are just emptied. The deletion waits for the event loop, so a handler of an old widget
// that led here can still return. tabs_ is left to layOut, which drops or replaces it.
void DashboardPage::clearLayout() {
    if (content_) {
        layout()->removeWidget(content_);
        content_->deleteLater();
        content_ = nullptr;
    }
    stack_ = nullptr;
    bar_ = nullptr;
    noPermissionHome_ = nullptr;
    pages_.clear();
}

void DashboardPage::layOut() {
    clearLayout();
    // A single destination leaves nothing to switch to, so the home page stands without stack, bar
    // or router.
    if (destinations_.size() == 1) {
        noPermissionHome_ = new HomePage(true);
        content_ = noPermissionHome_;
        tabs_.reset();
    } else {
        buildTabs();
    }
    layout()->addWidget(content_);
}

void DashboardPage::buildTabs() {
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("dashboardTabsFrame"));
    content_->setAttribute(Qt::WA_StyledBackground);
    content_->setStyleSheet(QStringLiteral("#dashboardTabsFrame { background: white; }"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    stack_ = new QStackedWidget;
    column->addWidget(stack_, 1);

    std::vector<core_module::TabsRouter::Tab> tabs;
    std::vector<ErpBottomNavigationBar::Item> items;
    // One pass fills the stack, pages_, the router's tabs and the bar's items, so an index means
    // the same destination in each: the third is 2 everywhere. Skipping an entry in one of them
    // would shift the tabs against each other.
    for (const auto& destination : destinations_) {
        QWidget* page = dashboardTabPage(*destination);
        stack_->addWidget(page);
        pages_.emplace_back(page);
        const auto route = destination->route();
        tabs.push_back({route.routeName(), nullptr, route.toString()});
        items.push_back({destination->title(), destination->icon(), destination->activeIcon()});
    }
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    tabs_ = std::make_shared<core_module::TabsRouter>(std::move(tabs),
                                                      navigator ? &navigator->router() : nullptr);
    tabs_->addListener([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) showActiveTab(true);
    });
    // A tap only tells the router; the listener above then changes the page and the mark on the
    // bar. The router is held weakly, so an old bar still waiting for its deletion does not keep a
    // replaced router alive.
    bar_ =
        new ErpBottomNavigationBar(items, [tabs = std::weak_ptr<core_module::TabsRouter>(tabs_)](int index) {
            if (const auto router = tabs.lock()) router->setActiveIndex(index, true);
        });
    column->addWidget(bar_);
    if (navigator) navigator->setTabsRouter(tabs_);
    // Comes last because it needs the router, the stack, the pages and the bar in place. The first
    // page appears without a fade.
    showActiveTab(false);
}

void DashboardPage::showActiveTab(bool fade) {
    if (!tabs_ || !stack_) return;
    const int index = tabs_->activeIndex();
    if (index < 0 || index >= static_cast<int>(pages_.size()) || !pages_[index]) return;
    QWidget* page = pages_[index];
    // The bar is set before the early return below. A QStackedWidget makes its first page current
    // by itself, so for index 0 the first call only has the bar to mark.
    bar_->setCurrentIndex(index);
    if (stack_->currentWidget() == page) return;
    stack_->setCurrentWidget(page);
    if (fade) core_module::fadeIn(page, kTabFadeMs, QEasingCurve::InOutQuad);
}

// Finds the tab by its title, and the first match wins; an unknown title changes nothing. The
// position in destinations_ serves as the tab index, which holds because buildTabs keeps their
// order.
void DashboardPage::handleChangeEvent(const DashboardTabChangedEvent& event) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator || !navigator->tabsRouter()) return;
    for (int index = 0; index < static_cast<int>(destinations_.size()); ++index) {
        if (destinations_[index]->title() != event.title) continue;
        navigator->navigateToBottomTab(index);
        return;
    }
}

void DashboardPage::startFileSync(const DashboardPageOptions& options) {
    auto* manager = options.fileSync ? options.fileSync : &core_module::FileSyncManager::instance();
    const core_module::UploadFileStoreOpener openStore =
        options.uploadStore ? options.uploadStore : []() -> std::shared_ptr<core_module::UploadFileStore> {
        return data_module::openUploadFileStore(config_module::F::appFlavor());
    };
    std::shared_ptr<core_module::UploadFileStore> opened;
    // Wraps the opener to keep hold of the store it gives, which is needed below for removing
    // finished uploads. It refers to locals, so it is good only while this function runs.
    const core_module::UploadFileStoreOpener keeping = [&] { return opened = openStore(); };
    if (!core_module::startFileSync(*manager, keeping, &registerVisitImageSyncWorkers,
                                    core_module::FileSyncManager::kInterval))
        return;
    // Remembered only after a successful start, which is what tells the destructor to dispose of
    // it.
    fileSync_ = manager;
    // uploads that finished in an earlier run go once the sync runs
    if (opened) opened->deleteDone();
}

// The four jobs are started one after another without waiting, so a slow one holds up neither the
// rest nor the constructor. The account data is refreshed here as well as by the timer. Without a
// user service none of them runs.
void DashboardPage::startBackgroundChecks() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    if (!users) return;
    auto upgrade = users->startUpgradeCheck();  // not waited for
    (void)upgrade;
    auto biometrics = users->checkBiometrics();
    (void)biometrics;
    auto refreshing = refreshAccountData();
    (void)refreshing;
    auto expiry = users->checkPasswordExpiry();
    (void)expiry;
}

}  // namespace erp_module
