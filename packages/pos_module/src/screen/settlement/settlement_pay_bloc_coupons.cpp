// SettlementPayBloc: the member's coupons as the server offers them for this cart.
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "core_base/src/di/di.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/amount_compare.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "pos_module/src/screen/settlement/settlement_coupon_rules.h"
#include "zq_http_kit/src/api_service.h"

#include <algorithm>

namespace pos_module {

namespace {

using core_module::DI;

// A repository registered in DI wins; otherwise a new one is built over the ApiService. The
// caller's shared_ptr may then be its sole owner, so applyCoupon keeps it in a local across its
// co_await.
std::shared_ptr<OrderRepository> settlementCouponsRepository() {
    if (auto registered = DI::tryGet<OrderRepository>()) return registered;
    return std::make_shared<OrderRepository>(DI::get<zq_http_kit::ApiService>());
}

}  // namespace

// Refreshes the offered coupons and settles which one is selected. With a requested id, true means
// that coupon is now applied; without one, true means the refresh went through, even if no coupon
// ended up selected.
QCoro::Task<bool> SettlementPayBloc::applyCoupon(ApplyCouponOptions options) {
    // This copy lives in the coroutine frame and so outlasts the suspension even if the bloc does
    // not. It is tested first after the await, before any other member is read.
    const auto alive = alive_;
    const auto& member = parameter_.member();
    const std::optional<int64_t> customerId = member ? member->id : std::nullopt;
    const std::string orderAmount = parameter_.cartTotal().value_or("0");
    const bool looked = !parameter_.presaleParameter() && !parameter_.retailBalanceParameter() &&
                        customerId && *customerId > 0 && data_module::compareAmounts(orderAmount, "0") != 0;
    if (!looked) {
        // nothing is offered, and a request still under way is voided
        ++couponRequestCounter_;
        emitCouponRefresh(std::nullopt, std::vector<data_module::OrderCoupon>{},
                          std::vector<data_module::OrderCoupon>{});
        co_return !options.requestedCouponId.has_value();
    }
    // Returning without an emit leaves the earlier offers and selection as they were.
    if (!connected_) {
        if (options.showError) toast(pos_module::PosTexts::current().no_network_please_try_again_later());
        co_return false;
    }
    std::vector<int64_t> skuIds = settlementCouponSkuIds(aggregate_->items());
    if (skuIds.empty()) co_return false;

    // A later call raises the counter, which voids this request. If this one holds ticket 4 and
    // another starts, the counter reads 5, and the answer to 4 is dropped without touching the
    // state.
    const int ticket = ++couponRequestCounter_;
    const auto repository = settlementCouponsRepository();
    auto request = repository->couponList(*customerId, sessionStoreId(), orderAmount, std::move(skuIds));
    auto answer = co_await std::move(request);
    // a newer request, a delete or a lost connection made this answer void
    if (isGone(alive) || ticket != couponRequestCounter_ || !connected_) co_return false;

    // Both a failure and an answer without content end here. The first shows the error's own
    // message, the second the text for an unavailable coupon, and neither changes the offers.
    if (answer.isLeft() || !answer.right()) {
        if (options.showError)
            toast(answer.isLeft() ? QString::fromStdString(answer.left().message)
                                  : pos_module::PosTexts::current().selected_coupon_is_no_longer_available());
        co_return false;
    }
    data_module::OrderCouponListResponse lists = std::move(*answer.right());
    const auto& available = lists.availableCoupons;
    const std::string& orderDiscount = aggregate_->discountAmount();

    // An explicit request outranks the coupon already selected, which is otherwise looked up again
    // in the fresh list. A default is therefore considered just when neither exists.
    const std::optional<int64_t> wantedId =
        options.requestedCouponId
            ? options.requestedCouponId
            : (state().selectedCoupon ? state().selectedCoupon->couponId : std::nullopt);
    std::optional<data_module::OrderCoupon> coupon;
    if (!wantedId) {
        if (options.selectDefault)
            coupon = bestSettlementCoupon(available, aggregate_->items(), orderDiscount);
    } else {
        const auto found =
            std::find_if(available.begin(), available.end(),
                         [&](const data_module::OrderCoupon& c) { return c.couponId == wantedId; });
        if (found == available.end()) {
            // The selection is cleared but the new lists still go out. The search above must be
            // finished by now, because available and found both point into the list being moved.
            emitCouponRefresh(std::nullopt, std::move(lists.availableCoupons),
                              std::move(lists.unavailableCoupons), true);
            if (options.showError)
                toast(pos_module::PosTexts::current().selected_coupon_is_no_longer_available());
            co_return false;
        }
        coupon = *found;
        // Being listed is not enough: a coupon that takes 0 or less off this cart is dropped. One
        // carried over from the state goes quietly, a requested one with a message.
        if (data_module::compareAmounts(settlementCouponDiscount(*coupon, aggregate_->items(), orderDiscount),
                                        "0") <= 0) {
            coupon.reset();
            if (options.requestedCouponId && options.showError)
                toast(pos_module::PosTexts::current().selected_coupon_is_no_longer_available());
        }
    }
    // Worked out before the next statement, which moves coupon away.
    const bool applied = options.requestedCouponId && coupon && coupon->couponId == options.requestedCouponId;
    emitCouponRefresh(std::move(coupon), std::move(lists.availableCoupons),
                      std::move(lists.unavailableCoupons), options.requestedCouponId.has_value());
    co_return !options.requestedCouponId || applied;
}

}  // namespace pos_module
