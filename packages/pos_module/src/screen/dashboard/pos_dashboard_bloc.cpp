#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"

#include "core_module/src/base/app_events.h"
#include "core_module/src/base/event_hub.h"
#include "core_module/src/di/di.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_events.h"
#include "pos_module/src/screen/member/bloc/member_refresh_event.h"
#include "pos_module/src/screen/member/mask_phone_number.h"
#include "service_module/src/user/open_user_permission.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QCoreApplication>
#include <QStringList>

namespace pos_module {

namespace {

struct PosDashboardTabRow {
    const char* name;
    const char* title;
    const char* route;
    const char* icon;
    const char* selectedIcon;
    QStringList anyOf;  // empty: always shown
};

const std::vector<PosDashboardTabRow>& posDashboardTabRows() {
    static const std::vector<PosDashboardTabRow> rows = {
        {"CashierTab",
         "Cashier",
         "CashierRoute",
         "images/cashier.svg",
         "images/cashier_selected.svg",
         {"posCashier_see"}},
        {"DashboardTab",
         "Dashboard",
         "ChartDashboardRoute",
         "images/chart_line_up.svg",
         "images/chart_line_up_fill.svg",
         {"posDashboard_see"}},
        {"OrderTab",
         "Orders",
         "OrderRoute",
         "images/orders.svg",
         "images/orders_fill.svg",
         {"posOrders_see"}},
        {"RefundTab", "Refund", "RefundRoute", "images/refund.svg", "images/refund.svg", {"posRefund_see"}},
        {"MemberTab",
         "Customer",
         "MemberRoute",
         "images/member.svg",
         "images/member.svg",
         {"pos_member_view"}},
        {"StoreTab",
         "Operations",
         "StoreOperationsRoute",
         "images/store.svg",
         "images/store.svg",
         {"transfer_see", "OrderChannel_see", "stock_see", "stock_export", "posRedemption_see",
          "ShiftHandover_see"}},
        {"SettingTab", "Setting", "SettingRoute", "images/setting.svg", "images/setting.svg", {}},
    };
    return rows;
}

bool posDashboardTabAllowed(const PosDashboardTabRow& row,
                            const service_module::OpenUserPermission& permission) {
    if (row.anyOf.isEmpty()) return true;
    for (const auto& code : row.anyOf)
        if (permission.has(code)) return true;
    return false;
}

}  // namespace

std::vector<PosDeskTabItem> posDeskTabItems(const service_module::OpenUserPermission& permission) {
    std::vector<PosDeskTabItem> items;
    for (const auto& row : posDashboardTabRows()) {
        if (!posDashboardTabAllowed(row, permission)) continue;
        items.push_back({QString::fromLatin1(row.name), QString::fromLatin1(row.route),
                         QCoreApplication::translate("PosDashboard", row.title),
                         QString::fromLatin1(row.icon), QString::fromLatin1(row.selectedIcon),
                         static_cast<int>(items.size())});
    }
    return items;
}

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

    disposeBag().add(core_module::EventHub::on<data_module::SyncDataProgressMessage>().listen(
        [this](const data_module::SyncDataProgressMessage& message) {
            add(PosDashboardSyncProgressEvent{message.progress});
        }));
    disposeBag().add(core_module::EventHub::on<core_module::DatabaseDidConnectedEvent>().listen(
        [this](const core_module::DatabaseDidConnectedEvent&) { onDatabaseDidConnected(); }));

    add(PosDashboardLoadTabEvent{});
    add(PosDashboardLoadUserInfoEvent{});
    add(PosConnectedDatabaseEvent{});
}

// The store database is connected: members reload and the scheduled sync starts again.
void PosDashboardBloc::onDatabaseDidConnected() {
    core_module::EventHub::fire(MemberRefreshEvent{});
    if (const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>())
        (void)worker->sendMessage<bool>(data_module::StartSchedulingSyncDataMessage{});
}

int PosDashboardBloc::storeOperationsTabIndex() const {
    const auto& items = state().tabItems;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].route == QLatin1String("StoreOperationsRoute")) return static_cast<int>(i);
    return -1;
}

int posStoreOperationsTabIndex() {
    const auto bloc = core_module::DI::tryGet<PosDashboardBloc>();
    return bloc ? bloc->storeOperationsTabIndex() : -1;
}

QCoro::Task<> PosDashboardBloc::handleStoreChanged(const PosDashboardStoreChangedEvent& event) {
    // A store the user does not have changes nothing: headers, worker and carts would stay behind.
    bool known = false;
    for (const auto& store : state().stores) known = known || store.id == event.store.id;
    if (!known) {
        if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
            logger->info(QStringLiteral("切换门店 to: %1 不在用户门店中").arg(event.store.id));
        co_return;
    }
    if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->info(QStringLiteral("切换门店 from: %1 , to: %2").arg(state().store.id).arg(event.store.id));
    auto next = state();
    next.store = event.store;
    emit(std::move(next));
    add(PosConnectedDatabaseEvent{});
}

QCoro::Task<> PosDashboardBloc::syncData(const PosDashboardSyncDataEvent&) {
    add(PosDashboardStatEvent{});
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return;
    const std::weak_ptr<bool> alive = alive_;
    auto request = worker->sendMessage<bool>(data_module::GetWorkManagerWorking{});
    const auto answer = co_await std::move(request);
    if (alive.expired() || isClosed()) co_return;
    if (!answer.isRight() || !answer.right().value_or(false)) co_return;
    (void)worker->sendMessage<bool>(data_module::SyncDataMessageNowMessage{});
    auto next = state();
    next.syncProgress = 0.01;
    emit(std::move(next));
}

void PosDashboardBloc::handleSyncProgressChange(const PosDashboardSyncProgressEvent& event) {
    auto next = state();
    next.syncProgress = event.progress;
    emit(std::move(next));
}

void PosDashboardBloc::handleLoadUserInfo(const PosDashboardLoadUserInfoEvent&) {
    const auto text = [](const std::function<QString()>& read) { return read ? read() : QString(); };
    const auto method = session_.loginMethod ? session_.loginMethod() : std::nullopt;
    auto next = state();
    next.headImg = text(session_.headImg);
    next.userName = text(session_.userName);
    next.email = method == 1 ? text(session_.mail) : maskPhoneNumber(text(session_.phone));
    emit(std::move(next));
}

void PosDashboardBloc::handleLoadTab(const PosDashboardLoadTabEvent&) {
    auto next = state();
    next.tabItems =
        posDeskTabItems(session_.permission ? session_.permission() : service_module::OpenUserPermission{});
    emit(std::move(next));
}

void PosDashboardBloc::handleTabIndexChanged(const PosDashboardTabIndexChangedEvent& event) {
    auto next = state();
    next.tabIndex = event.index;
    emit(std::move(next));
}

void PosDashboardBloc::handleOnboardingChanged(const PosDashboardOnboardingEvent& event) {
    auto next = state();
    next.showOnboarding = event.value ? false : !next.showOnboarding;
    emit(std::move(next));
}

}  // namespace pos_module
