#include "erp_module/src/delivery/bloc/delivery_list_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/db/table/list_ext.h"
#include "erp_module/src/delivery/api/erp_delivery_api.h"
#include "erp_module/src/delivery/bloc/delivery_list_filter_snapshot.h"
#include "erp_module/src/delivery/vo/sale_delivery_list_vo.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/text/erp_request_date_text.h"
#include "erp_module/src/ui/erp_paging_updates.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

DeliveryListBloc::DeliveryListBloc()
    : BaseBloc(DeliveryListState{}), requests_(std::make_shared<zq_http_kit::APIDisposeBag>()) {
    on<DeliveryListRefresh>(&DeliveryListBloc::onRefresh);
    on<DeliveryListLoadMore>(&DeliveryListBloc::onLoadMore);
    on<DeliveryListLoadStat>(&DeliveryListBloc::onLoadStat);
    add(DeliveryListRefresh{});
    disposeBag().add(core_module::EventHub::on<DeliveryListRefreshEvent>().listen([this](const auto&) {
        if (!isClosed()) add(DeliveryListRefresh{});
    }));
}

DeliveryListBloc::~DeliveryListBloc() {
    if (!isClosed()) close();
    requests_->cancel();
}

SaleDeliveryListVo DeliveryListBloc::buildQuery(int64_t page) const {
    const DeliveryListState& now = state();
    SaleDeliveryListVo query;
    query.page = page;
    query.size = kPageSize;
    if (now.searchContent) query.appKeyWord = now.searchContent->toStdString();
    if (now.filterCustomers) {
        std::vector<int64_t> ids;
        for (const auto& customer : *now.filterCustomers) ids.push_back(customer.id.value_or(0));
        query.customerId = std::move(ids);
    }
    if (now.filterWarehouse) {
        std::vector<std::optional<int64_t>> ids;
        for (const auto& warehouse : *now.filterWarehouse) ids.push_back(warehouse.id);
        query.warehouseList = data_module::ListExt::compact(ids);
    }
    if (now.filterStartTime) query.startTime = erpDayStartText(now.filterStartTime->date());
    if (now.filterEndTime) query.endTime = erpDayEndText(now.filterEndTime->date());
    query.invoice = now.filterInvoices;
    query.nucleus = now.filterNucleus;
    if (now.filterMents && !now.filterMents->empty())
        query.examine = now.filterMents->front() == kDeliveryShipped;
    return query;
}

QCoro::Task<> DeliveryListBloc::onRefresh(const DeliveryListRefresh& event) {
    // whatever still runs belongs to the old query: its answers come back cancelled
    erpPagingRenewToken(requests_);

    auto loading = state();
    loading.pagingState = DeliveryListState::loadingPaging();
    if (event.searchContent) loading.searchContent = event.searchContent;
    if (event.filters) loading.setFilters(*event.filters);
    emit(std::move(loading));
    add(DeliveryListLoadStat{});
    auto loadingPage = loadPage(1, true);
    co_await std::move(loadingPage);
}

QCoro::Task<> DeliveryListBloc::onLoadMore(const DeliveryListLoadMore&) {
    auto loading = state();
    const int64_t pageNumber = erpPagingStartMore(loading.pagingState);
    emit(std::move(loading));
    auto loadingPage = loadPage(pageNumber, false);
    co_await std::move(loadingPage);
}

QCoro::Task<> DeliveryListBloc::loadPage(int64_t pageNumber, bool first) {
    const auto token = requests_;
    const auto alive = lifetime();
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto request = saleOutboundOrderRecord(*api, buildQuery(pageNumber), token);
    auto result = co_await std::move(request);
    if (!alive || token != requests_ || erpPagingCancelled(result)) co_return;
    auto next = state();
    if (result.isLeft()) {
        // a failed refresh has no rows yet, so the list shows the error with its Retry; the count stays
        erpPagingFail(next.pagingState, result.left(), false);
    } else {
        const auto page = first ? erpPagingTakeFirst(next.pagingState, result)
                                : erpPagingTakeMore(next.pagingState, pageNumber, result);
        next.total = page->total.value_or(0);
    }
    emit(std::move(next));
}

QCoro::Task<> DeliveryListBloc::onLoadStat(const DeliveryListLoadStat&) {
    const auto token = requests_;
    const auto alive = lifetime();
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto request = saleOutboundOrderTotalAmount(*api, buildQuery(1), token);
    const auto result = co_await std::move(request);
    if (!alive || token != requests_) co_return;
    if (!erpPagingTakeStat(result)) co_return;
    auto next = state();
    const auto& stat = result.right();
    next.totalAmount = stat && stat->localActual ? *stat->localActual : std::string("0");
    emit(std::move(next));
}

}  // namespace erp_module
