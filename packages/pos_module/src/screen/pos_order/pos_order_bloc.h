#pragma once

#include "core_base/src/base/either.h"
#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/bloc/data_loading_status.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "data_module/src/entity/page_entity.h"
#include "pos_module/src/ui/failed_load_state.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zq_http_kit {
class APIDisposeBag;
}

namespace pos_module {

class OrderRepository;
struct OrderListVo;

// The order list's filter; none of a value means all.
struct OrderFilterData {
    std::vector<data_module::MemberEntity> customers;
    std::optional<int64_t> paymentStatus;  // 1 partially paid, 2 paid
    std::optional<int64_t> orderStatus;    // 1 uncompleted, 2 completed, 3 canceled
    bool operator==(const OrderFilterData&) const = default;
};

// The sales of the store as the narrow order list shows them: grouped by day, page by page.
struct PosOrderState {
    PAVU_STATE(PosOrderState);
    PAVU_FIELD(int64_t, page) = 1;  // the last page asked for, from 1
    PAVU_FIELD(bool, hasNextPage) = true;
    PAVU_FIELD(std::vector<data_module::OrderListDataEntity>, data);
    PAVU_FIELD(core_module::DataLoadingStatus, pageStatus) = core_module::DataLoadingStatus::loading;
    PAVU_FIELD(std::optional<std::string>, searchText);
    PAVU_FIELD(bool, showEtims) = false;  // the company pushes its sales to eTIMS

    // "PosOrderState(page: 1, hasNextPage: true, data: [...], pageStatus: ..., searchText: ...,
    // showEtims: false)"
    QString toString() const;
};

struct PosOrderRefreshEvent {
    std::optional<std::string> searchText;
};
struct PosOrderLoadMoreEvent {
    std::optional<std::string> searchText;
};
struct PosOrderLoadEtimsStatusEvent {};
struct PosOrderFilterEvent {
    OrderFilterData filter;
};

using PosOrderEvent = std::variant<PosOrderRefreshEvent, PosOrderLoadMoreEvent, PosOrderLoadEtimsStatusEvent,
                                   PosOrderFilterEvent>;

// The narrow order list's state holder: page 1 on a refresh, the next page on a load-more, only
// the newest load kept (each load cancels the one before it). Starts with a refresh and the eTIMS
// status; the owner closes it.
class PosOrderBloc : public core_module::BaseBloc<PosOrderEvent, PosOrderState> {
public:
    static constexpr int64_t kPageSize = 20;

    // The repository from DI (or over the DI ApiService) when not given.
    explicit PosOrderBloc(std::shared_ptr<OrderRepository> repository = nullptr);
    ~PosOrderBloc() override;

    const std::optional<OrderFilterData>& filter() const { return filter_; }

    // The request of a page: the keyword only when there is one, the store as text, and the
    // filter's customers and statuses only when a filter is set.
    static OrderListVo queryOf(int64_t page, const std::optional<std::string>& searchText,
                               const std::optional<OrderFilterData>& filter, int64_t storeId);
    // Whether pages follow `page` of a list of `total` orders.
    static bool hasPageAfter(int64_t page, int64_t total);
    // The state after a failed page load: failed, with a toast of the server's message; none for a
    // load a newer one cancelled, whose state stands.
    template <class State>
    static std::optional<State> failedPageLoad(const zq_http_kit::APIError& error, State state) {
        if (error.code == zq_http_kit::kCancelledCode) return std::nullopt;
        return failedLoadState(std::move(state), error);
    }
    // The state after page `page` of orders came: `merge` adds its orders to the day groups (alone
    // for page 1), and the total tells whether another page follows.
    template <class State, class Merge>
    static State withOrderPage(State next, int64_t page,
                               const data_module::PageEntity<data_module::OrderEntity>& answer, Merge merge) {
        if (page == 1) next.data.clear();
        merge(next.data, answer.data);
        next.page = page;
        next.hasNextPage = hasPageAfter(page, answer.total.value_or(0));
        next.pageStatus = core_module::DataLoadingStatus::success;
        return next;
    }

private:
    QCoro::Task<> refresh(const PosOrderRefreshEvent& event);
    QCoro::Task<> loadmore(const PosOrderLoadMoreEvent& event);
    QCoro::Task<> loadEtimsStatus(const PosOrderLoadEtimsStatusEvent& event);
    void onOrderFilter(const PosOrderFilterEvent& event);

    using PageAnswer = core_module::Either<zq_http_kit::APIError,
                                           std::optional<data_module::PageEntity<data_module::OrderEntity>>>;
    QCoro::Task<PageAnswer> loadPage(int64_t page);

    std::shared_ptr<OrderRepository> repository_;
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag_;
    std::optional<OrderFilterData> filter_;
};

}  // namespace pos_module
