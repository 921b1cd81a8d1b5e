#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/delivery/bloc/delivery_list_event.h"
#include "erp_module/src/delivery/bloc/delivery_list_state.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>

namespace zq_http_kit {
class APIDisposeBag;
}

namespace erp_module {

struct SaleDeliveryListVo;

// The delivery list: pages of "/business/saleOutboundOrder/record" 30 at a time and the total amount
// of the same query after every refresh. A refresh cancels the requests running before it, so a
// load-more or an amount of the old query never lands on the new one. DeliveryListRefreshEvent on
// EventHub refreshes with the keyword and filters in force.
class DeliveryListBloc : public core_module::BaseBloc<DeliveryListEvent, DeliveryListState> {
public:
    static constexpr int64_t kPageSize = 30;

    DeliveryListBloc();
    ~DeliveryListBloc() override;

    // The query of page `page` from the state now.
    SaleDeliveryListVo buildQuery(int64_t page) const;

private:
    QCoro::Task<> onRefresh(const DeliveryListRefresh& event);
    QCoro::Task<> onLoadMore(const DeliveryListLoadMore& event);
    QCoro::Task<> onLoadStat(const DeliveryListLoadStat& event);
    // Page `pageNumber` of the query now: the only page of a refresh (`first`) or one more.
    QCoro::Task<> loadPage(int64_t pageNumber, bool first);

    std::shared_ptr<zq_http_kit::APIDisposeBag> requests_;
};

}  // namespace erp_module
