#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/member/coupon/member_coupon_bloc.h"
#include "pos_module/src/screen/settlement/view/coupon_card.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace core_module {
class PavuInfiniteListView;
}

namespace pos_module {

// "Coupon List": a member's coupons as usable cards, loaded page by page from the server.
class MemberCouponListPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit MemberCouponListPage(int64_t memberId, QWidget* parent = nullptr);
    ~MemberCouponListPage() override;

    int64_t memberId() const { return memberId_; }
    MemberCouponBloc* bloc() const { return bloc_.get(); }
    core_module::PavuInfiniteListView* list() const { return list_; }
    // The cards alive now (in and near the view), in list order.
    std::vector<CouponCard*> cards() const;

private:
    void render(const MemberCouponState& state);
    QWidget* buildCard(int index);
    CouponCard::Params cardParams(const data_module::OrderCoupon& coupon, const MemberCouponState& state);

    int64_t memberId_ = 0;
    std::unique_ptr<MemberCouponBloc> bloc_;
    core_module::StreamSubscription states_;
    std::vector<data_module::OrderCoupon> items_;
    core_module::PavuInfiniteListView* list_ = nullptr;
};

// The row of "MemberCouponListRoute".
core_module::RouteDeclaration memberCouponListRouteDeclaration();

}  // namespace pos_module
