#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace core_module {
class NumberPaginatorController;
}

namespace pos_module {

class MemberRepository;

using MemberCouponPagingState = core_module::PagingState<int64_t, data_module::OrderCoupon>;

// Coupon id: the names it applies to, joined with ", ".
using MemberCouponRanges = std::map<int64_t, std::string>;

// A member's coupons from the server, page by page, with the item ranges opened so far.
struct MemberCouponState {
    PAVU_STATE(MemberCouponState);
    PAVU_FIELD(std::optional<int64_t>, memberId);  // the server id; nothing is asked without one
    PAVU_FIELD(MemberCouponPagingState, pagingState);
    PAVU_FIELD(int64_t, total) = 0;
    PAVU_FIELD(MemberCouponRanges, ranges);
    PAVU_FIELD(std::set<int64_t>, rangeLoadingIds);

    QString toString() const;
};

struct MemberCouponRefreshEvent {
    int64_t memberId = 0;
    bool operator==(const MemberCouponRefreshEvent&) const = default;
    QString toString() const;
};
struct MemberCouponLoadMoreEvent {
    bool operator==(const MemberCouponLoadMoreEvent&) const = default;
    QString toString() const;
};
struct MemberCouponChangePageEvent {
    int64_t page = 1;
    bool operator==(const MemberCouponChangePageEvent&) const = default;
    QString toString() const;
};
struct MemberCouponToggleRangeEvent {
    int64_t couponId = 0;
    int64_t itemScopeType = 0;
    bool operator==(const MemberCouponToggleRangeEvent&) const = default;
    QString toString() const;
};
using MemberCouponEvent = std::variant<MemberCouponRefreshEvent, MemberCouponLoadMoreEvent,
                                       MemberCouponChangePageEvent, MemberCouponToggleRangeEvent>;

// The coupons of the member profile and its coupon list.
class MemberCouponBloc : public core_module::BaseBloc<MemberCouponEvent, MemberCouponState> {
public:
    static constexpr int64_t kPageSize = 20;

    MemberCouponBloc();
    ~MemberCouponBloc() override;

    // The page bar's controller of the coupon table; lives as long as the bloc.
    core_module::NumberPaginatorController* pageController() const { return pageController_; }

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
    core_module::NumberPaginatorController* pageController_;
};

}  // namespace pos_module
