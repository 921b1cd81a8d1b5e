#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "data_module/src/entity/order_coupon_entity.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace pos_module {

class MemberRepository;

using MemberCouponPagingState = core_module::PagingState<int64_t, data_module::OrderCoupon>;

// A member's coupons from the server, page by page, with the item ranges opened so far.
struct MemberCouponState {
    std::optional<int64_t> memberId;  // the server id; nothing is asked without one
    MemberCouponPagingState pagingState;
    int64_t total = 0;
    std::map<int64_t, std::string> ranges;  // coupon id: the names it applies to, joined with ", "
    std::set<int64_t> rangeLoadingIds;

    bool operator==(const MemberCouponState& other) const;
};

struct MemberCouponRefreshEvent {
    int64_t memberId = 0;
};
struct MemberCouponLoadMoreEvent {};
struct MemberCouponChangePageEvent {
    int64_t page = 1;
};
struct MemberCouponToggleRangeEvent {
    int64_t couponId = 0;
    int64_t itemScopeType = 0;
};
using MemberCouponEvent = std::variant<MemberCouponRefreshEvent, MemberCouponLoadMoreEvent,
                                       MemberCouponChangePageEvent, MemberCouponToggleRangeEvent>;

// The coupons of the member profile and its coupon list.
class MemberCouponBloc : public core_module::BaseBloc<MemberCouponEvent, MemberCouponState> {
public:
    static constexpr int64_t kPageSize = 20;

    MemberCouponBloc();
    ~MemberCouponBloc() override;

    // Loads a page (from 1) of the member's coupons, appended to the pages or replacing them.
    QCoro::Task<> loadPage(bool append, int64_t page);
    // Whether a page answered as `current` of `pages` has a next one (absent counts as 0).
    static bool hasPageAfter(std::optional<int64_t> current, std::optional<int64_t> pages);

private:
    QCoro::Task<> onRefresh(const MemberCouponRefreshEvent& event);
    QCoro::Task<> onLoadMore(const MemberCouponLoadMoreEvent& event);
    QCoro::Task<> onChangePage(const MemberCouponChangePageEvent& event);
    QCoro::Task<> onToggleRange(const MemberCouponToggleRangeEvent& event);

    std::shared_ptr<MemberRepository> repository_;
};

}  // namespace pos_module
