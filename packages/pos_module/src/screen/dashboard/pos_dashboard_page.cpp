/*
 * Builds the POS dashboard page and runs the work that lasts as long as it does. The constructor
 * first registers the session's services in DI, then starts file sync, cart restoring, log
 * forwarding and timers, and builds the layouts last, so that whatever is looked up in DI is
 * already there. Later control comes from resize events, which switch between the desktop and the
 * mobile layout. On disposal a detached coroutine stops the work and takes the services out of DI
 * again. The free functions reach their services through DI or shared pointers, not through the
 * page, so they can finish after it is gone.
 */
#include "pos_module/src/screen/dashboard/pos_dashboard_page.h"

#include "config_module/src/flavor.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/base/stream.h"
#include "core_base/src/di/di.h"
#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"
#include "core_base/src/ui/file_picker/cache/file_sync_start.h"
#include "core_base/src/ui/file_picker/cache/file_sync_worker.h"
#include "core_module/src/diff/shorebird_manager.h"
#include "core_module/src/helper/app_lifecycle_listener.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/stack_router.h"
#include "data_module/src/db/upload_file_store_db.h"
#include "data_module/src/domain/repository/cart_local_repository.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_events.h"
#include "pos_module/src/manager/backup_logger_manager.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/manager/offline_package/dashboard_offline_package.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/dashboard/damaged_data_notice.h"
#include "pos_module/src/screen/dashboard/offline_refresh_notice.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_desktop_layout.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_mobile_layout.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_bloc.h"
#include "pos_module/src/screen/onboarding/onboarding_bloc.h"
#include "pos_module/src/screen/settlement/checkout_recovery.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_logger_kit/src/abs_logger.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QResizeEvent>
#include <QStackedLayout>

#include <utility>
#include <vector>

namespace pos_module {

using core_module::DI;

// Held by shared_ptr because the teardown coroutine may outlive the page: it keeps its own
// reference and can still cancel the subscriptions.
struct PosDashboardPage::Subscriptions {
    std::vector<core_module::StreamSubscription> logs;
};

namespace {

// Looked up anew on each call and null when no logger is registered, so callers test the result
// before logging.
std::shared_ptr<zq_logger_kit::AppLogger> posDashboardPageLogger() {
    return DI::tryGet<zq_logger_kit::AppLogger>();
}

// POST "/user/heartbeat/ping" without a body; the answer is not looked at.
QCoro::Task<> posDashboardHeartbeat() {
    if (const auto logger = posDashboardPageLogger()) logger->debug(QStringLiteral("发送心跳"));
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    // The builder stays a named local, so it lives in the coroutine frame until the request it
    // started has finished.
    auto builder = api->post<zq_http_kit::Json>("/user/heartbeat/ping");
    auto sending = builder.execute();
    co_await std::move(sending);
}

// The service is taken by value: the coroutine frame shares ownership, so it stays alive while the
// check is suspended. A null user ends the task at once.
QCoro::Task<> posDashboardUpgradeCheck(std::shared_ptr<service_module::UserOpenService> user) {
    if (!user) co_return;
    auto checking = user->startUpgradeCheck();
    co_await std::move(checking);
}

void posDashboardForwardLog(const data_module::LoggerMessage& message) {
    if (const auto logger = posDashboardPageLogger())
        logger->info(QString::fromStdString(message.message), QStringLiteral("data_module"));
}

void posDashboardForwardError(const data_module::LoggerErrorMessage& message) {
    // Missing parts become the text "null", so the recorded and the uploaded report keep the same
    // shape: the message "sync failed" with neither part uploads as "sync failed", "error:null"
    // and "stackTrace:null" on three lines.
    const std::string error = message.error.value_or("null");
    const std::string stackTrace = message.stackTree.value_or("null");
    if (const auto logger = posDashboardPageLogger()) {
        zq_logger_kit::RecordedError recorded;
        recorded.text = QString::fromStdString(error);
        logger->recordError(recorded, QString::fromStdString(stackTrace),
                            QString::fromStdString(message.message), QStringLiteral("data_module"));
    }
    // Recording in the app log happens for every forwarded error; the upload is added just for
    // those that ask for it.
    if (!message.upload) return;
    if (const auto api = DI::tryGet<zq_http_kit::ApiService>())
        api->uploadErrorLog(message.message + "\nerror:" + error + "\nstackTrace:" + stackTrace);
}

// Closing comes before unregistering, since the bloc could no longer be looked up here afterwards.
// A type that is not registered is skipped, so teardown does not depend on what was set up.
template <class T>
void posDashboardCloseBloc() {
    if (!DI::isRegistered<T>()) return;
    if (const auto bloc = DI::tryGet<T>()) bloc->close();
    DI::unregister<T>();
}

// Runs when the page is disposed; it goes on by itself, the page is gone by then.
QCoro::Task<> posDashboardTeardown(std::shared_ptr<PosDashboardPage::Subscriptions> subscriptions) {
    if (const auto logger = posDashboardPageLogger()) logger->info(QStringLiteral("pos dashboard 销毁"));
    // The reply is dropped on purpose: waiting for the worker here would hold up all the steps
    // below.
    if (const auto worker = DI::tryGet<data_module::AbsSyncWorker>())
        (void)worker->sendMessage<bool>(data_module::StopSchedulingSyncDataMessage{});
    if (DI::isRegistered<DashboardOfflinePackage>()) {
        if (const auto offline = DI::tryGet<DashboardOfflinePackage>()) {
            auto closing = offline->close();  // not waited for
            (void)closing;
        }
        DI::unregister<DashboardOfflinePackage>();
    }
    // From here on worker messages no longer reach the app log. The handlers listen on the
    // application-wide EventHub, not on the page, so they have to be cancelled explicitly.
    for (auto& subscription : subscriptions->logs) subscription.cancel();
    if (DI::isRegistered<POSRemoteConfigManager>()) {
        if (const auto config = DI::tryGet<POSRemoteConfigManager>()) config->dispose();
        DI::unregister<POSRemoteConfigManager>();
    }
    // The blocs are closed while CartDataManager is still registered; the carts are released after
    // them.
    posDashboardCloseBloc<PosDashboardBloc>();
    posDashboardCloseBloc<CartListBloc>();
    posDashboardCloseBloc<OnboardingBloc>();
    if (DI::isRegistered<CartDataManager>()) {
        // the saved cart rows stay: the carts come back when the dashboard opens again
        if (const auto carts = DI::tryGet<CartDataManager>()) {
            // The one suspension point of the teardown. A QCoro task starts at once, so everything
            // above runs within the dispose call, while the lines below may run after the page's
            // destructor has ended. The local pointer keeps the manager alive during the wait.
            auto releasing = carts->clearSuspendedCarts(false);
            co_await std::move(releasing);
        }
        DI::unregister<CartDataManager>();
    }
    if (DI::isRegistered<GoodsRetailPriceMemoryCache>()) DI::unregister<GoodsRetailPriceMemoryCache>();
    auto& timers = core_module::TimerService::instance();
    // Both tasks sit in the application-wide timer service under fixed keys, so they would go on
    // ticking without the page unless they are removed by the same keys.
    timers.unregister(core_module::timer_keys::heart);
    timers.unregister(core_module::timer_keys::upgrade);
    BackupLoggerManager::instance().stopCheckTimer();
}

// Factory for the lazy singleton, run at the first lookup. POSRemoteConfigManager has to be
// registered by then for the carts to start from server time; without it the local clock is used.
// Without a user service both ids are 0.
std::shared_ptr<CartDataManager> posDashboardMakeCartDataManager() {
    const auto user = DI::tryGet<service_module::UserOpenService>();
    const auto config = DI::tryGet<POSRemoteConfigManager>();
    const int64_t storeId = user ? user->openUser().storeId : 0;
    const int64_t userId = user ? user->userId() : 0;
    const auto registered = DI::tryGet<data_module::CartLocalRepository>();
    auto manager = std::make_shared<CartDataManager>(
        storeId, userId, config ? config->serverNow() : data_module::localNow(),
        registered ? *registered : data_module::CartLocalRepository());
    return manager;
}

// A sale a killed checkout left is taken up once the carts are back: its result shown, or its
// locked cart taken back to its settlement.
QCoro::Task<> posDashboardResumeCheckouts(std::shared_ptr<CartDataManager> carts) {
    // Recovery may switch to a restored cart, so it waits for the restoring that
    // startBackgroundDuties has begun.
    auto restoring = carts->whenRestored();
    co_await std::move(restoring);
    const auto session = DI::tryGet<PosSession>();
    CheckoutRecoveryOptions options;
    options.storeId = session ? session->storeId() : 0;
    // The checkout event carries no cart id, so the cart has to be switched before it is added.
    // Capturing the pointer keeps the manager alive for as long as the callback exists.
    options.openSettlement = [carts](int64_t cartId) {
        carts->switchCart(cartId);
        if (const auto bloc = DI::tryGet<CartListBloc>()) bloc->add(CartListCheckout{});
    };
    auto resuming = resumeInterruptedCheckouts(std::move(options));
    co_await std::move(resuming);
    // The two notices are awaited in turn, so the second starts when the first has finished, and
    // both come after the checkout recovery.
    auto telling = tellDamagedSalesData();
    co_await std::move(telling);
    auto tellingRefresh = tellInterruptedOfflineRefresh();
    co_await std::move(tellingRefresh);
}

// Stands in when the options give no layout factory. It is created without a parent; adding it to
// the page's layout gives it one, and with it an owner.
QWidget* posDashboardPlaceholder(const char* name) {
    auto* widget = new QWidget;
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The desktop's hot keys act on its hidden tabs while the mobile layout is shown: they are
// taken away with it and come back with it.
void posDashboardKeepHotKeysWith(PosDashboardDesktopLayout* desktop, bool shown) {
    // Null when the desktop side is a placeholder or another widget, because the caller passes the
    // result of a qobject_cast.
    if (!desktop) return;
    if (!shown) {
        desktop->unregisterCartHotKeys();
        desktop->unregisterNavigationHotKeys();
        return;
    }
    // Navigation keys come back whatever tab is open; the cart keys return just when the active
    // tab is CashierTab. The index is checked against both ends first: with four tabs, -1 or 4
    // leaves the cart keys off.
    desktop->registerNavigationHotKeys();
    const auto& tabs = desktop->tabsRouter();
    if (!tabs) return;
    const int active = tabs->activeIndex();
    if (active >= 0 && active < static_cast<int>(tabs->tabs().size()) &&
        tabs->tabs()[active].name == QLatin1String("CashierTab"))
        desktop->registerCartHotKeys();
}

// A function-local static: it is created at first use and outlives any single page, so a factory
// set once serves later dashboards too.
PosFileSyncWorkers& posDashboardFileSyncWorkers() {
    static PosFileSyncWorkers workers;
    return workers;
}

// Does nothing when no factory was set. Otherwise the factory makes a new set of workers at each
// call, and they are moved into the manager.
void posDashboardRegisterFileSyncWorkers(core_module::FileSyncManager& manager) {
    if (const auto& workers = posDashboardFileSyncWorkers())
        for (auto& worker : workers()) manager.addWorker(std::move(worker));
}

}  // namespace

// Replaces the factory for later starts; workers already handed to a manager are not touched. Set
// it before the page is built, because the constructor starts the file sync.
void setPosFileSyncWorkers(PosFileSyncWorkers workers) {
    posDashboardFileSyncWorkers() = std::move(workers);
}

void startPosFileSync(core_module::FileSyncManager& manager,
                      std::shared_ptr<core_module::UploadFileStore> store,
                      std::chrono::milliseconds interval) {
    core_module::startFileSync(
        manager, [&store] { return std::move(store); }, &posDashboardRegisterFileSyncWorkers, interval);
}

PosDashboardPage::PosDashboardPage(PosDashboardPageOptions options, QWidget* parent)
    : BasePageState(parent), options_(std::move(options)), subscriptions_(std::make_shared<Subscriptions>()) {
    setObjectName(QStringLiteral("PosDashboardPage"));
    // resume, pause and detach change nothing on the desktop
    lifecycle_ = new core_module::AppLifecycleListener({}, this);
    registerServices();
    startBackgroundDuties();
    forwardSyncLogs();
    startTimerTasks();
    auto& codePush = core_module::ShorebirdManager::instance();
    auto checking = codePush.checkForUpdate();  // runs on by itself
    (void)checking;
    codePush.startPolling();
    // Captures the shared subscriptions and not the page, since the coroutine may still be running
    // when the page no longer exists.
    disposeBag().add([subscriptions = subscriptions_] {
        auto teardown = posDashboardTeardown(subscriptions);
        (void)teardown;
    });
    buildLayouts();
    initState();
}

PosDashboardPage::~PosDashboardPage() {
    core_module::ShorebirdManager::instance().stopPolling();
    if (fileSync_) {
        auto disposing = fileSync_->dispose();  // runs on by itself
        (void)disposing;
    }
    // Called here, while this class's own members still exist; it sets off the teardown added to
    // the dispose bag.
    dispose();
    // Also a child of the page. Deleting it early removes it from the parent's child list, so
    // QObject does not delete it a second time.
    delete lifecycle_;
    lifecycle_ = nullptr;
}

void PosDashboardPage::registerServices() {
    const auto user = DI::tryGet<service_module::UserOpenService>();
    auto config = std::make_shared<POSRemoteConfigManager>(DI::tryGet<zq_http_kit::ApiService>(),
                                                           core_module::TimerService::instance());
    config->setUpTimers();  // both tasks run at once: the server time is read now
    DI::registerSingleton<POSRemoteConfigManager>(std::move(config));

    DI::registerSingleton<PosDashboardBloc>(std::make_shared<PosDashboardBloc>(
        posDashboardSessionOf(user, DI::tryGet<zq_storage_kit::KVStorageService>())));

    // The lazy factories read the user and the remote configuration at the first lookup, not here,
    // which is why the configuration manager is registered above them.
    DI::registerLazySingleton<CartDataManager>(&posDashboardMakeCartDataManager);
    DI::registerLazySingleton<CartListBloc>([] { return std::make_shared<CartListBloc>(); });
    DI::registerLazySingleton<GoodsRetailPriceMemoryCache>([] {
        const auto current = DI::tryGet<service_module::UserOpenService>();
        return std::make_shared<GoodsRetailPriceMemoryCache>(current ? current->openUser().storeId : 0);
    });

    DI::registerSingleton<OnboardingBloc>(std::make_shared<OnboardingBloc>());
    // Optional: with no factory, or one that returns null, nothing is registered, and the teardown
    // checks for that before it closes the package.
    if (options_.offlinePackage)
        if (auto offline = options_.offlinePackage())
            DI::registerSingleton<DashboardOfflinePackage>(std::move(offline));
}

void PosDashboardPage::startBackgroundDuties() {
    // A plain pointer that the page does not own. A manager passed in the options must outlive the
    // page, whose destructor still calls dispose() on it.
    fileSync_ = options_.fileSync ? options_.fileSync : &core_module::FileSyncManager::instance();
    core_module::startFileSync(
        *fileSync_,
        options_.uploadStore
            ? options_.uploadStore
            : core_module::UploadFileStoreOpener([]() -> std::shared_ptr<core_module::UploadFileStore> {
                  return data_module::openUploadFileStore(config_module::F::appFlavor());
              }),
        &posDashboardRegisterFileSyncWorkers, core_module::FileSyncManager::kInterval);
    // This lookup creates the manager, so its store, user and start time are fixed now.
    // restoreCarts() is called before the resume coroutine, which waits for its completion.
    const auto carts = DI::get<CartDataManager>();
    carts->restoreCarts();
    auto resuming = posDashboardResumeCheckouts(carts);
    (void)resuming;  // runs on by itself
    auto uploading = BackupLoggerManager::instance().uploadPending();
    (void)uploading;  // runs on by itself: a backup left unsent, else the periodic check
    if (const auto user = DI::tryGet<service_module::UserOpenService>()) {
        auto upgrade = user->startUpgradeCheck();  // not waited for
        (void)upgrade;
        auto biometrics = user->checkBiometrics();
        (void)biometrics;
    }
}

void PosDashboardPage::forwardSyncLogs() {
    subscriptions_->logs.push_back(
        core_module::EventHub::on<data_module::LoggerMessage>().listen(&posDashboardForwardLog));
    subscriptions_->logs.push_back(
        core_module::EventHub::on<data_module::LoggerErrorMessage>().listen(&posDashboardForwardError));
}

void PosDashboardPage::startTimerTasks() {
    auto& timers = core_module::TimerService::instance();
    core_module::TimerTask heart;
    heart.key = core_module::timer_keys::heart;
    heart.interval = options_.heartInterval;
    heart.callback = &posDashboardHeartbeat;
    heart.autoStart = true;
    heart.runImmediately = true;
    timers.registerTask(std::move(heart));

    core_module::TimerTask upgrade;
    upgrade.key = core_module::timer_keys::upgrade;
    upgrade.interval = options_.upgradeInterval;
    // The user service is looked up at each run, so the task follows the current registration and
    // keeps no service alive between runs.
    upgrade.callback = [] { return posDashboardUpgradeCheck(DI::tryGet<service_module::UserOpenService>()); };
    upgrade.autoStart = true;
    // startBackgroundDuties has already started a check by now, so the first one from this timer
    // waits a full interval.
    upgrade.runImmediately = false;
    timers.registerTask(std::move(upgrade));
}

// Just the desktop layout is built here and shown first; the mobile one waits until the page gets
// narrow.
void PosDashboardPage::buildLayouts() {
    layouts_ = new QStackedLayout(this);
    layouts_->setContentsMargins(0, 0, 0, 0);
    desktop_ = options_.desktopLayout ? options_.desktopLayout()
                                      : posDashboardPlaceholder("PosDashboardDesktopLayout");
    layouts_->addWidget(desktop_);
    layouts_->setCurrentWidget(desktop_);
}

QWidget* PosDashboardPage::shownLayout() const {
    return layouts_->currentWidget();
}

void PosDashboardPage::resizeEvent(QResizeEvent* event) {
    BasePageState::resizeEvent(event);
    showLayoutFor(event->size().width());
}

void PosDashboardPage::showLayoutFor(int width) {
    // kNarrowWidth itself still counts as wide: one pixel less shows the mobile layout, the exact
    // value the desktop one.
    const bool narrow = width < kNarrowWidth;
    // Built at the first narrow width and then kept in the stack, so widening and narrowing again
    // brings back the same widget with its state.
    if (narrow && !mobile_) {
        mobile_ = options_.mobileLayout ? options_.mobileLayout()
                                        : posDashboardPlaceholder("PosDashboardMobileLayout");
        layouts_->addWidget(mobile_);
    }
    QWidget* fits = narrow ? mobile_ : desktop_;
    // Many resize events stay on the same side of the limit. Returning here keeps them from
    // registering or unregistering the hot keys again; that happens just on a real switch.
    if (layouts_->currentWidget() == fits) return;
    layouts_->setCurrentWidget(fits);
    posDashboardKeepHotKeysWith(qobject_cast<PosDashboardDesktopLayout*>(desktop_), !narrow);
}

// The factories run at different times: the offline package and the desktop layout during the
// page's constructor, the mobile layout at the first narrow resize.
QWidget* buildPosDashboardRoutePage(const core_module::PageRouteInfo&) {
    PosDashboardPageOptions options;
    options.desktopLayout = [] { return new PosDashboardDesktopLayout(); };
    options.mobileLayout = [] { return new PosDashboardMobileLayout(); };
    options.offlinePackage = [] {
        return std::make_shared<DownloadOfflinePackageDashboardSide>(
            std::make_shared<DownloadOfflinePackageBloc>());
    };
    return new PosDashboardPage(std::move(options));
}

}  // namespace pos_module
