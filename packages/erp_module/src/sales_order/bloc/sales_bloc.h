#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/sales_order/bloc/sales_state.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace zq_http_kit {
class APIDisposeBag;
}

namespace erp_module {

using SalesEvent = std::variant<SalesRefreshEvent, SalesLoadMoreEvent>;

// Pages through "/business/saleOrder/recordForApp" 20 at a time with the statistics of the same
// filter beside. Every refresh replaces the cancel handle all requests run under, so no answer of
// an earlier filter reaches the state. A SalesRefreshEvent on EventHub reloads (absent values keep
// the bloc's own, clearAll replaces them); SalesOrdersCreateSuccessEvent reloads every living list
// once, each with its own filters.
class SalesBloc : public core_module::BaseBloc<SalesEvent, SalesState> {
public:
    SalesBloc();
    // A list of one customer's orders: whatever a refresh or load asks, the customer filter stays it.
    explicit SalesBloc(CustomerEntity fixedCustomer);
    ~SalesBloc() override;

    // One page of the current state's filter, under the bloc's cancel handle.
    QCoro::Task<ErpResult<PageEntity<SaleRecordEntity>>> fetchPage(int64_t page = 1);
    // The statistics of the current filter into the state; a failure shows a toast and changes nothing.
    QCoro::Task<> loadStatistics();

private:
    QCoro::Task<> handleRefresh(const SalesRefreshEvent& event);
    QCoro::Task<> handleLoadMore(const SalesLoadMoreEvent& event);
    void handleBusRefresh(const SalesRefreshEvent& event);

    // The filter a refresh or load asks for, with the fixed customer where there is one.
    std::optional<std::vector<CustomerEntity>> customersOf(
        std::optional<std::vector<CustomerEntity>> asked) const;

    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken_;
    std::optional<CustomerEntity> fixedCustomer_;
};

}  // namespace erp_module
