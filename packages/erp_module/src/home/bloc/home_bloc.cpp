#include "erp_module/src/home/bloc/home_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/goods/bloc/goods_refresh_event.h"
#include "erp_module/src/home/api/erp_home_api.h"
#include "erp_module/src/more/screen/more_tab_layout_store.h"
#include "erp_module/src/route/more_tab_updated_event.h"
#include "erp_module/src/route/sync_user_info_event.h"
#include "erp_module/src/sales_document/bloc/invoice_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "service_module/src/user/user_events.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

namespace {

std::shared_ptr<zq_http_kit::ApiService> homeApi() {
    return core_module::DI::tryGet<zq_http_kit::ApiService>();
}

}  // namespace

HomeBloc::HomeBloc(Options options)
    : BaseBloc(HomeState{}),
      options_(std::move(options)),
      users_(core_module::DI::tryGet<service_module::UserOpenService>()) {
    if (!options_.now) options_.now = [] { return QDateTime::currentDateTime(); };
    on<HomeInitializeEvent>(&HomeBloc::initialized);
    on<HomeUpdateCompanyEvent>(&HomeBloc::updateCompany);
    on<HomeSyncCompanyListEvent>(&HomeBloc::syncCompanyList);
    on<HomeSaleOverviewDateChangeEvent>(&HomeBloc::saleOverviewDateChanged);
    on<HomeCustomerSaleRankDateChangeEvent>(&HomeBloc::customerSaleRankDateChanged);
    on<HomeRefreshEvent>(&HomeBloc::refresh);
    add(HomeInitializeEvent{});
    add(HomeSyncCompanyListEvent{});
    add(HomeRefreshEvent{});
    userInfoChanged_ = core_module::EventHub::on<service_module::UserInfoChangedEvent>().listen(
        [this, alive = lifetime()](const service_module::UserInfoChangedEvent&) {
            if (alive) add(HomeInitializeEvent{});
        });
}

HomeBloc::~HomeBloc() {
    userInfoChanged_.cancel();
    exists_.reset();
}

void HomeBloc::close() {
    userInfoChanged_.cancel();
    BaseBloc::close();
}

core_module::Either<QString, DateRange> HomeBloc::dateRangeOf(int index) const {
    return homeDateRangeOf(index, options_.now());
}

template <class Loading>
void HomeBloc::start(Loading loading) {
    auto task = (this->*loading)();
    (void)task;  // runs on by itself and emits what it gets
}

void HomeBloc::initialized(const HomeInitializeEvent&) {
    if (!users_) return;
    auto next = state();
    next.userName = users_->currentUserName();
    if (const auto company = users_->currentCompanyName()) next.companyName = *company;
    if (const auto avatar = users_->headImg()) next.avatar = *avatar;
    emit(std::move(next));
}

void HomeBloc::refresh(const HomeRefreshEvent&) {
    start(&HomeBloc::loadSalesOverview);
    start(&HomeBloc::loadCustomerSaleRanks);
    start(&HomeBloc::loadPendingOrderStat);
    start(&HomeBloc::loadCustomerSalesStat);
    start(&HomeBloc::loadCustomerVisitStat);
}

void HomeBloc::saleOverviewDateChanged(const HomeSaleOverviewDateChangeEvent& event) {
    auto next = state();
    next.saleOverviewDate = event.index;
    next.salesOverview = SalesOverviewDataEntity{};
    emit(std::move(next));
    start(&HomeBloc::loadSalesOverview);
}

void HomeBloc::customerSaleRankDateChanged(const HomeCustomerSaleRankDateChangeEvent& event) {
    auto next = state();
    next.customerSaleRanksDate = event.index;  // the old ranking shows until the new one comes
    emit(std::move(next));
    start(&HomeBloc::loadCustomerSaleRanks);
}

QCoro::Task<> HomeBloc::syncCompanyList(const HomeSyncCompanyListEvent&) {
    if (!users_) co_return;
    const std::weak_ptr<bool> exists = exists_;
    auto reading = users_->userCompanies();
    const auto companies = co_await std::move(reading);
    if (exists.expired()) co_return;
    // a list that cannot be read keeps the one shown
    if (companies.isLeft()) co_return;
    emitWith(&HomeState::companyList, companies.right());
}

QCoro::Task<> HomeBloc::updateCompany(const HomeUpdateCompanyEvent&) {
    const std::weak_ptr<bool> exists = exists_;
    core_module::EventHub::fire(SyncUserInfoEvent{});
    if (users_) {
        auto next = state();
        if (const auto company = users_->currentCompanyName()) next.companyName = *company;
        emit(std::move(next));
    }
    add(HomeRefreshEvent{});
    if (users_) {
        auto syncing = users_->syncUserData();
        (void)syncing;  // not waited for
    }
    auto loading = MoreTabLayoutStore::load();
    co_await std::move(loading);
    // the other lists reload for the new company even when the home page has gone meanwhile
    core_module::EventHub::fire(MoreTabUpdatedEvent{MoreTabLayoutStore::middleItemsCopy()});
    core_module::EventHub::fire(GoodsRefreshEvent{});
    core_module::EventHub::fire(SalesRefreshEvent{});
    core_module::EventHub::fire(CustomerRefreshEvent{});
    core_module::EventHub::fire(DeliveryListRefreshEvent{});
    core_module::EventHub::fire(InvoiceListRefreshEvent{});
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
    (void)exists;
}

QCoro::Task<> HomeBloc::loadSalesOverview() {
    const std::weak_ptr<bool> exists = exists_;
    const int generation = ++salesOverviewGeneration_;
    auto loading = state();
    loading.salesOverviewStatus = LoadingStatus::loading;
    emit(std::move(loading));
    const auto range = dateRangeOf(state().saleOverviewDate);
    const auto api = homeApi();
    if (range.isLeft() || !api) {
        auto failed = state();
        failed.salesOverviewStatus = LoadingStatus::error;
        emit(std::move(failed));
        co_return;
    }
    auto request = getAppSalesOverview(*api, range.right().start, range.right().end);
    const auto answer = co_await std::move(request);
    if (exists.expired()) co_return;
    if (generation != salesOverviewGeneration_) {
        ++droppedAnswers_;
        co_return;
    }
    auto next = state();
    if (answer.isRight() && answer.right()) {
        next.salesOverview = *answer.right();
        next.salesOverviewStatus = LoadingStatus::ok;
    } else {
        next.salesOverviewStatus = LoadingStatus::error;
    }
    emit(std::move(next));
}

QCoro::Task<> HomeBloc::loadCustomerSaleRanks() {
    const std::weak_ptr<bool> exists = exists_;
    const int generation = ++customerSaleRanksGeneration_;
    const auto range = dateRangeOf(state().customerSaleRanksDate);
    const auto api = homeApi();
    if (range.isLeft() || !api) {
        auto failed = state();
        failed.customerSaleRanksStatus = LoadingStatus::error;
        emit(std::move(failed));
        co_return;
    }
    auto request = listAppStatByCusWithPage(*api, range.right().start, range.right().end);
    const auto answer = co_await std::move(request);
    if (exists.expired()) co_return;
    if (generation != customerSaleRanksGeneration_) {
        ++droppedAnswers_;
        co_return;
    }
    auto next = state();
    if (answer.isRight() && answer.right()) {
        const auto& records = answer.right()->data;
        next.customerSaleRanks = records
                                     ? std::vector<CustomerSaleRankEntity>(records->begin(), records->end())
                                     : std::vector<CustomerSaleRankEntity>{};
        next.customerSaleRanksStatus = LoadingStatus::ok;
    } else {
        next.customerSaleRanksStatus = LoadingStatus::error;
    }
    emit(std::move(next));
}

namespace {

// One count statistic's figures; none for a failed or empty answer.
template <class Entity>
QCoro::Task<std::optional<Entity>> homeCount(QCoro::Task<ErpResult<Entity>> request) {
    const auto answer = co_await std::move(request);
    if (answer.isRight() && answer.right()) co_return *answer.right();
    co_return std::nullopt;
}

}  // namespace

template <class Ask, class Entity>
QCoro::Task<> HomeBloc::loadCount(Ask ask, Entity HomeState::*figures, LoadingStatus HomeState::*status) {
    const std::weak_ptr<bool> exists = exists_;
    const auto api = homeApi();
    std::optional<Entity> answer;
    if (api) answer = co_await homeCount(ask(*api));
    if (exists.expired()) co_return;
    auto next = state();
    if (answer) next.*figures = *answer;
    next.*status = answer ? LoadingStatus::ok : LoadingStatus::error;
    emit(std::move(next));
}

QCoro::Task<> HomeBloc::loadPendingOrderStat() {
    return loadCount(&getAppSalesOrderStat, &HomeState::pendingOrderStat, &HomeState::pendingOrderStatStatus);
}

QCoro::Task<> HomeBloc::loadCustomerSalesStat() {
    return loadCount(&getAppUnOrderCusStat, &HomeState::customerSalesStat,
                     &HomeState::customerSalesStatStatus);
}

QCoro::Task<> HomeBloc::loadCustomerVisitStat() {
    return loadCount(&getAppUnVisitCusStat, &HomeState::customerVisitStat,
                     &HomeState::customerVisitStatStatus);
}

}  // namespace erp_module
