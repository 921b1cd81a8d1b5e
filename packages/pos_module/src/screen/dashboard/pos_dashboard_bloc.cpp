/*
 * Turns dashboard events into state for the store, tabs, user, figures, sync progress and
 * onboarding panel. Hub messages about progress and onboarding become the bloc's own events, while
 * a connected database starts its reaction directly. Construction queues the first load of tabs,
 * user and databases; a store switch first moves the services over, then emits the store and
 * queues the database check again. The bloc may close while a coroutine waits, so the shared
 * alive_ flag, held weakly, is tested before the bloc is used again.
 */
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_events.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/manager/offline_package/dashboard_offline_package.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/member/bloc/member_refresh_event.h"
#include "pos_module/src/screen/member/mask_phone_number.h"
#include "pos_module/src/screen/onboarding/close_onboarding_event.h"
#include "pos_module/src/screen/operations/repository/shift_handover_remote_repository.h"
#include "service_module/src/user/open_user_permission.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QStringList>

namespace pos_module {

namespace {

// One row of the tab table. The title is a pointer to a PosTexts member, not a text, because the
// table is built once while the language is looked up each time the items are made.
struct PosDashboardTabRow {
    const char* name;
    QString (pos_module::PosTexts::*title)() const;  // the message table's row
    const char* route;
    const char* icon;
    const char* selectedIcon;
    QStringList anyOf;  // empty: always shown
};

// The row order is the tab order. "StoreOperationsRoute" and "RefundRoute" are also looked up by
// their literal text further down, so renaming either route here alone would make those lookups
// answer -1.
const std::vector<PosDashboardTabRow>& posDashboardTabRows() {
    static const std::vector<PosDashboardTabRow> rows = {
        {"CashierTab",
         &pos_module::PosTexts::cashier_t,
         "CashierRoute",
         "images/cashier.svg",
         "images/cashier_selected.svg",
         {"posCashier_see"}},
        {"DashboardTab",
         &pos_module::PosTexts::dashboard,
         "ChartDashboardRoute",
         "images/chart_line_up.svg",
         "images/chart_line_up_fill.svg",
         {"posDashboard_see"}},
        {"OrderTab",
         &pos_module::PosTexts::orders_t,
         "OrderRoute",
         "images/orders.svg",
         "images/orders_fill.svg",
         {"posOrders_see"}},
        {"RefundTab",
         &pos_module::PosTexts::refund_t,
         "RefundRoute",
         "images/refund.svg",
         "images/refund.svg",
         {"posRefund_see"}},
        {"MemberTab",
         &pos_module::PosTexts::member_t,
         "MemberRoute",
         "images/member.svg",
         "images/member.svg",
         {"pos_member_view"}},
        {"StoreTab",
         &pos_module::PosTexts::store_operations,
         "StoreOperationsRoute",
         "images/store.svg",
         "images/store.svg",
         {"transfer_see", "OrderChannel_see", "stock_see", "stock_export", "posRedemption_see",
          "ShiftHandover_see"}},
        {"SettingTab",
         &pos_module::PosTexts::setting_t,
         "SettingRoute",
         "images/setting.svg",
         "images/setting.svg",
         {}},
    };
    return rows;
}

// One matching code is enough: a user who holds only "stock_see" still gets the store tab.
bool posDashboardTabAllowed(const PosDashboardTabRow& row,
                            const service_module::OpenUserPermission& permission) {
    if (row.anyOf.isEmpty()) return true;
    for (const auto& code : row.anyOf)
        if (permission.has(code)) return true;
    return false;
}

// Takes the storage by value, so the coroutine keeps it alive while the read is pending. No
// storage and no stored value both answer none, which the caller treats like any method other than
// 1.
QCoro::Task<std::optional<int>> posDashboardReadLoginMethod(
    std::shared_ptr<zq_storage_kit::KVStorageService> storage) {
    if (!storage) co_return std::nullopt;
    auto reading = storage->get<qint64>(QStringLiteral("login_method"));
    const auto method = co_await std::move(reading);
    if (!method) co_return std::nullopt;
    co_return static_cast<int>(*method);
}

void posDashboardLog(const QString& line) {
    if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>()) logger->info(line);
}

// Searches the whole route stack, not just its top, so the page also counts while another route
// covers it.
bool posDashboardDownloadPageShown() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return false;
    for (const auto& route : navigator->router().stack())
        if (route && route->settings().name == QLatin1String(kDownloadOfflinePackageRouteName)) return true;
    return false;
}

}  // namespace

// The store and the list of stores are copied now, but the readers hold the user and ask it at
// each call, so a later load sees changed permissions or names. Without a user the readers stay
// empty, and whoever calls them has to test for that first.
PosDashboardSession posDashboardSessionOf(std::shared_ptr<service_module::UserOpenService> user,
                                          std::shared_ptr<zq_storage_kit::KVStorageService> storage) {
    PosDashboardSession session;
    session.user = user;
    if (!user) return session;
    session.store = {user->openUser().storeId, user->storeName()};
    session.stores = user->openStores();
    session.permission = [user] { return user->permission(); };
    session.loginMethod = [storage] { return posDashboardReadLoginMethod(storage); };
    session.headImg = [user] { return user->headImg().value_or(QString()); };
    session.userName = [user] { return user->userName(); };
    session.mail = [user] { return user->mail(); };
    session.phone = [user] { return user->phone(); };
    return session;
}

std::vector<PosDeskTabItem> posDeskTabItems(const service_module::OpenUserPermission& permission) {
    std::vector<PosDeskTabItem> items;
    for (const auto& row : posDashboardTabRows()) {
        if (!posDashboardTabAllowed(row, permission)) continue;
        // The last value is the position among the tabs kept, not the table row, and is taken
        // before the item is added: with only "posOrders_see", "OrderTab" gets 0 and "SettingTab"
        // gets 1.
        items.push_back({QString::fromLatin1(row.name), QString::fromLatin1(row.route),
                         (pos_module::PosTexts::current().*row.title)(), QString::fromLatin1(row.icon),
                         QString::fromLatin1(row.selectedIcon), static_cast<int>(items.size())});
    }
    return items;
}

// The base class is initialised before session_, so the store and the stores are copied from the
// parameter before it is moved from; handlers and hub listeners are in place before the first
// events are queued.
PosDashboardBloc::PosDashboardBloc(PosDashboardSession session)
    : BaseBloc(PosDashboardState{.store = session.store, .stores = session.stores}),
      session_(std::move(session)) {
    on<PosDashboardStoreChangedEvent>(&PosDashboardBloc::handleStoreChanged);
    on<PosDashboardStatEvent>(&PosDashboardBloc::getStatData);
    on<PosDashboardSyncDataEvent>(&PosDashboardBloc::syncData);
    on<PosDashboardSyncProgressEvent>(&PosDashboardBloc::handleSyncProgressChange);
    on<PosDashboardLoadUserInfoEvent>(&PosDashboardBloc::handleLoadUserInfo);
    on<PosDashboardLoadTabEvent>(&PosDashboardBloc::handleLoadTab);
    on<PosDashboardTabIndexChangedEvent>(&PosDashboardBloc::handleTabIndexChanged);
    on<PosDashboardOnboardingEvent>(&PosDashboardBloc::handleOnboardingChanged);
    on<PosConnectedDatabaseEvent>(&PosDashboardBloc::onConnectDatabase);

    // The hub listeners capture the bloc itself without testing alive_, so they must stay in the
    // dispose bag, which ties them to the bloc's life.
    disposeBag().add(core_module::EventHub::on<data_module::SyncDataProgressMessage>().listen(
        [this](const data_module::SyncDataProgressMessage& message) {
            add(PosDashboardSyncProgressEvent{message.progress});
        }));
    disposeBag().add(core_module::EventHub::on<CloseOnboardingEvent>().listen(
        [this](const CloseOnboardingEvent& event) { add(PosDashboardOnboardingEvent{event.value}); }));
    disposeBag().add(core_module::EventHub::on<core_module::DatabaseDidConnectedEvent>().listen(
        [this](const core_module::DatabaseDidConnectedEvent&) {
            auto reaction = onDatabaseDidConnected();  // runs on by itself
            (void)reaction;
        }));
    // Captures the flag and not the bloc. Waiting coroutines hold weak pointers to the same flag,
    // so they see false after disposal, or an expired pointer once the flag is gone.
    disposeBag().add([alive = alive_] { *alive = false; });

    // handled once the constructor's caller has registered the rest of the dashboard's services
    const std::weak_ptr<bool> alive = alive_;
    // The context object is the application, so Qt does not drop the queued call when the bloc
    // goes away; the weak flag has to be tested inside before the bloc is used.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive] {
            if (alive.expired() || !*alive.lock()) return;
            add(PosDashboardLoadTabEvent{});
            add(PosDashboardLoadUserInfoEvent{});
            add(PosConnectedDatabaseEvent{});
        },
        Qt::QueuedConnection);
    reportDevice();
}

// Runs at construction and again after a completed store switch, since the session's user then
// stands for another store.
void PosDashboardBloc::reportDevice() {
    if (!session_.user) return;
    auto report = session_.user->reportPosDevice();  // not waited for; its result is not used
    (void)report;
}

// The store database is connected: members reload, the scheduled sync starts again, then the
// password-expiry check (after the download page had time to close).
QCoro::Task<> PosDashboardBloc::onDatabaseDidConnected() {
    const std::weak_ptr<bool> alive = alive_;
    core_module::EventHub::fire(MemberRefreshEvent{});
    if (const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>())
        (void)worker->sendMessage<bool>(data_module::StartSchedulingSyncDataMessage{});
    // Copied before the wait, so that the expiry check neither reads session_ late nor loses the
    // user if the bloc goes away while the check runs.
    const auto user = session_.user;
    if (posDashboardDownloadPageShown()) {
        // Only a download page on the stack costs the 400 ms; otherwise the expiry check follows
        // at once.
        co_await QCoro::sleepFor(kPosDashboardDownloadPageWait);
        if (alive.expired() || !*alive.lock()) co_return;
    }
    if (!user) co_return;
    auto check = user->checkPasswordExpiry();
    co_await std::move(check);
}

// Checks the local offline databases of the current store; the download page opens for what is
// missing.
QCoro::Task<> PosDashboardBloc::onConnectDatabase(const PosConnectedDatabaseEvent&) {
    const auto offline = core_module::DI::tryGet<DashboardOfflinePackage>();
    if (!offline) co_return;
    // Without a user both ids are 0 and the lookup still runs with them.
    const qint64 storeId = session_.user ? session_.user->openUser().storeId : 0;
    const qint64 enterpriseId = session_.user ? session_.user->enterpriseId() : 0;
    offline->checkDb();
    auto reading = offline->localPackageInfo(enterpriseId, storeId);
    const OfflinePackageInfo info = co_await std::move(reading);
    // Both databases must exist to end here; if just one is missing, the page opens and is handed
    // the whole answer. Nothing of the bloc is used after the wait, so alive_ is not tested.
    if (info.enterpriseDbExists && info.storeDbExists) co_return;
    offline->openDownloadPage(info);
}

int PosDashboardBloc::storeOperationsTabIndex() const {
    return tabIndexOfRoute(QStringLiteral("StoreOperationsRoute"));
}

// Searches the tabs in the current state, so the index moves with the permissions and should be
// asked for anew rather than kept. With all tabs allowed "StoreOperationsRoute" is at 5; with only
// "posCashier_see" and "stock_see" it is at 1.
int PosDashboardBloc::tabIndexOfRoute(const QString& route) const {
    const auto& items = state().tabItems;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].route == route) return static_cast<int>(i);
    return -1;
}

// For callers that do not hold the bloc. The answer is -1 when no dashboard is registered as well
// as when the tab is not allowed, so it does not tell the two apart.
int posStoreOperationsTabIndex() {
    const auto bloc = core_module::DI::tryGet<PosDashboardBloc>();
    return bloc ? bloc->storeOperationsTabIndex() : -1;
}

int posRefundTabIndex() {
    const auto bloc = core_module::DI::tryGet<PosDashboardBloc>();
    return bloc ? bloc->tabIndexOfRoute(QStringLiteral("RefundRoute")) : -1;
}

QCoro::Task<> PosDashboardBloc::handleStoreChanged(const PosDashboardStoreChangedEvent& event) {
    // A store the user does not have changes nothing: headers, worker and carts would stay behind.
    bool known = false;
    for (const auto& store : state().stores) known = known || store.id == event.store.id;
    if (!known) {
        posDashboardLog(QStringLiteral("切换门店 to: %1 不在用户门店中").arg(event.store.id));
        co_return;
    }
    posDashboardLog(QStringLiteral("切换门店 from: %1 , to: %2").arg(state().store.id).arg(event.store.id));
    // A copy, because the event is only a reference and the store is still needed after the wait.
    const OpenStore store = event.store;
    auto moving = moveServicesToStore(store);
    const bool open = co_await std::move(moving);
    // The answer is tested first: false can mean that the bloc is gone, and then isClosed() must
    // not be called on it.
    if (!open || isClosed()) co_return;
    // Emitted only after the move, so the state keeps the former store while the services are
    // between the two.
    emitWith(&PosDashboardState::store, store);
    if (const auto config = core_module::DI::tryGet<POSRemoteConfigManager>()) {
        auto reading = config->syncServerTime();  // not waited for
        (void)reading;
    }
    reportDevice();
    // The database check takes the store id from the user, not from the state, so it has to come
    // after switchStore.
    add(PosConnectedDatabaseEvent{});
}

// The order matters. Scheduled sync stops first, then prices and carts are written out while the
// user and the database still belong to the former store. Only then does the user switch and the
// database disconnect, and last the singletons are reset. Resetting them earlier would drop carts
// and prices that had not been written yet.
QCoro::Task<bool> PosDashboardBloc::moveServicesToStore(OpenStore store) {
    using core_module::DI;
    const std::weak_ptr<bool> alive = alive_;
    const auto stillOpen = [&alive] { return !alive.expired() && *alive.lock(); };
    const auto user = session_.user;  // the bloc may be gone when a step answers
    if (const auto worker = DI::tryGet<data_module::AbsSyncWorker>()) {
        // Waited for so that the later steps start after the worker has answered; what it answered
        // is not looked at.
        auto stopping = worker->sendMessage<bool>(data_module::StopSchedulingSyncDataMessage{});
        co_await std::move(stopping);
    }
    if (const auto prices = DI::tryGet<GoodsRetailPriceMemoryCache>()) {
        auto flushing = prices->flush();
        co_await std::move(flushing);
    }
    if (const auto carts = DI::tryGet<CartDataManager>()) {
        auto persisting = carts->persistCarts();
        const auto failure = co_await std::move(persisting);
        // A failed save is logged and the switch goes on, so this line is the only trace of it
        // here.
        if (failure) posDashboardLog(QString::fromStdString("切换门店 carts: " + failure->message));
    }
    if (user) {
        auto switching = user->switchStore(store);
        co_await std::move(switching);
    }
    if (const auto offline = DI::tryGet<DashboardOfflinePackage>()) {
        auto disconnecting = offline->disconnectDatabase();
        co_await std::move(disconnecting);
    }
    // The steps above use locals and registered services, not the bloc, so they run to their end
    // even if it closes halfway. From here on the shared singletons would be replaced, which a
    // closed dashboard must not do.
    if (!stillOpen()) co_return false;
    DI::resetLazySingleton<CartDataManager>();
    DI::resetLazySingleton<CartListBloc>();
    DI::resetLazySingleton<GoodsRetailPriceMemoryCache>();
    if (const auto carts = DI::tryGet<CartDataManager>()) {
        carts->restoreCarts();
        // Waited for so that the caller does not emit the new store before its carts are restored.
        auto restoring = carts->whenRestored();
        co_await std::move(restoring);
    }
    // Asked again, because the bloc can also close during the restore.
    co_return stillOpen();
}

// The figures are refreshed in any case, even without a worker. The sync itself is requested only
// after the worker has answered the query with true.
QCoro::Task<> PosDashboardBloc::syncData(const PosDashboardSyncDataEvent&) {
    add(PosDashboardStatEvent{});
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return;
    const std::weak_ptr<bool> alive = alive_;
    auto request = worker->sendMessage<bool>(data_module::GetWorkManagerWorking{});
    const auto answer = co_await std::move(request);
    if (alive.expired() || isClosed()) co_return;
    // An error, an empty answer and false all count as no.
    if (!answer.isRight() || !answer.right().value_or(false)) co_return;
    (void)worker->sendMessage<bool>(data_module::SyncDataMessageNowMessage{});
    // A first value just above 0, which stands until a progress event replaces it.
    emitWith(&PosDashboardState::syncProgress, 0.01);
}

// The home's figures are the open shift's, as the shift page counts them (the sales still waiting
// for the upload too); no open shift, none. A failed load keeps the figures shown.
QCoro::Task<> PosDashboardBloc::getStatData(const PosDashboardStatEvent&) {
    if (!core_module::DI::tryGet<zq_http_kit::ApiService>()) co_return;
    const std::weak_ptr<bool> alive = alive_;
    const auto repository = ShiftHandoverRemoteRepository::create();
    auto loading = repository->loadCurrentShift();
    const auto answer = co_await std::move(loading);
    if (alive.expired() || isClosed() || answer.isLeft()) co_return;
    std::optional<PosHomeStatEntity> figures;
    // The counts are numbers turned into text, while the amount is already text and goes over
    // without passing through a number, so its digits stay as they came.
    if (const auto& shift = answer.right())
        figures = PosHomeStatEntity{.orderCount = QString::number(shift->orderCount),
                                    .totalAmount = QString::fromStdString(shift->orderAmount),
                                    .refundCount = QString::number(shift->returnCount)};
    emitWith(&PosDashboardState::statData, std::move(figures));
}

void PosDashboardBloc::handleSyncProgressChange(const PosDashboardSyncProgressEvent& event) {
    emitWith(&PosDashboardState::syncProgress, event.progress);
}

// Fills the user's picture, name and contact line. The login method is the only value that needs a
// wait; the others are read afterwards in one go.
QCoro::Task<> PosDashboardBloc::handleLoadUserInfo(const PosDashboardLoadUserInfoEvent&) {
    const std::weak_ptr<bool> alive = alive_;
    std::optional<int> method;
    if (session_.loginMethod) {
        auto reading = session_.loginMethod();
        method = co_await std::move(reading);
        if (alive.expired() || isClosed()) co_return;
    }
    // Calling an empty std::function throws, so a reader the session does not have gives an empty
    // text instead.
    const auto text = [](const std::function<QString()>& read) { return read ? read() : QString(); };
    // Copied after the wait, not before: a tab list or progress value emitted in the meantime
    // would otherwise be overwritten with the older one.
    auto next = state();
    next.headImg = text(session_.headImg);
    next.userName = text(session_.userName);
    // Only method 1 shows the mail address. Method 2, any other number and none all put the masked
    // phone number into the same field.
    next.email = method == 1 ? text(session_.mail) : maskPhoneNumber(text(session_.phone));
    emit(std::move(next));
}

// Without a permission reader a default OpenUserPermission decides; "SettingTab" needs no code, so
// the list is never empty.
void PosDashboardBloc::handleLoadTab(const PosDashboardLoadTabEvent&) {
    auto next = state();
    next.tabItems =
        posDeskTabItems(session_.permission ? session_.permission() : service_module::OpenUserPermission{});
    emit(std::move(next));
}

void PosDashboardBloc::handleTabIndexChanged(const PosDashboardTabIndexChangedEvent& event) {
    emitWith(&PosDashboardState::tabIndex, event.index);
}

// A true value hides the panel whatever its state, so repeating it changes nothing. A false value
// toggles: a shown panel is hidden, a hidden one is shown.
void PosDashboardBloc::handleOnboardingChanged(const PosDashboardOnboardingEvent& event) {
    emitWith(&PosDashboardState::showOnboarding, event.value ? false : !state().showOnboarding);
}

}  // namespace pos_module
