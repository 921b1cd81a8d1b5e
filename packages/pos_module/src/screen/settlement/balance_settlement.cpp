/*
 * Turns an order's detail into the input of the settlement page and opens that page to collect the
 * balance. Both kinds of order use the reserved balance cart id and the items of the detail; a
 * credit sale then carries a balance parameter, a pre-sale order a pre-sale parameter with the
 * order's id. The open functions fix the time first, build the parameter, and push the route
 * without waiting for its result.
 */
#include "pos_module/src/screen/settlement/balance_settlement.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "data_module/src/domain/policy/sku_item_conversion.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/helper/try_parse_int.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/screen/settlement/jump_helper.h"
#include "pos_module/src/screen/settlement/settlement_route_args.h"

namespace pos_module {

namespace {

// A detail without an item list gives an empty list of items, not a failure.
std::vector<data_module::SkuItem> balanceSettlementItems(const data_module::OrderDetailEntity& detail) {
    return data_module::SkuItemConversion::toSkuItems(
        detail.infoList.value_or(std::vector<data_module::OrderDetailInfoList>{}));
}

// The caller's clock wins, then the registered config manager's server time, and the device's
// clock is the last resort.
data_module::LocalDateTime balanceSettlementNow(const BalanceSettlementOptions& options) {
    if (options.serverNow) return options.serverNow();
    if (auto manager = core_module::DI::tryGet<POSRemoteConfigManager>()) return manager->serverNow();
    return data_module::localNow();
}

std::optional<data_module::MemberEntity> presaleBalanceMember(const data_module::OrderDetailEntity& detail) {
    if (!detail.form || !detail.form->customerId) return std::nullopt;
    data_module::MemberEntity member;
    // A customer id that is no number leaves the member's id absent, but the member is still made
    // with the name.
    member.id = data_module::tryParseInt(*detail.form->customerId);
    member.name = detail.form->customerName.value_or("");
    // The phone is left empty and partial payment is set to 0 whatever the order says; only the id
    // and name come from the form.
    member.phone = "";
    member.allowPartialPayment = 0;
    return member;
}

}  // namespace

std::optional<SettlementParameter> retailBalanceSettlementParameter(
    const data_module::OrderDetailEntity& detail, data_module::LocalDateTime now) {
    auto balance = JumpHelper::toRetailBalancePaymentParameter(detail);
    // Without a balance parameter there is nothing to settle; openRetailBalanceSettlement then
    // returns without opening a page.
    if (!balance) return std::nullopt;
    return SettlementParameter(SettlementParameter::kBalanceCartId, balanceSettlementItems(detail), "",
                               data_module::toMember(detail), std::nullopt, std::nullopt, now, std::nullopt,
                               std::move(balance), false, std::nullopt);
}

SettlementParameter presaleBalanceSettlementParameter(const data_module::OrderDetailEntity& detail,
                                                      data_module::LocalDateTime now) {
    // Unlike the credit sale, a missing form or id does not stop this: the parameter is still
    // built, with an absent order id and, without a form, no member.
    const std::optional<int64_t> orderId = detail.form ? detail.form->id : std::nullopt;
    return SettlementParameter(SettlementParameter::kBalanceCartId, balanceSettlementItems(detail), "",
                               presaleBalanceMember(detail), std::nullopt, std::nullopt, now,
                               PresaleSettlementParameter(orderId, false), std::nullopt, false, std::nullopt);
}

void openRetailBalanceSettlement(const data_module::OrderDetailEntity& detail,
                                 BalanceSettlementOptions options) {
    auto param = retailBalanceSettlementParameter(detail, balanceSettlementNow(options));
    if (!param) return;
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto pushed = navigator->push(settlementRoute(std::move(*param)));
    (void)pushed;  // the settlement's result is none of the order detail's business
}

// The detail is taken by value, so the coroutine owns its copy. A QCoro task starts running when
// called and nothing here is awaited, so push has been called by the time the caller gets the
// task.
QCoro::Task<> openPresaleBalanceSettlement(data_module::OrderDetailEntity detail,
                                           BalanceSettlementOptions options) {
    auto param = presaleBalanceSettlementParameter(detail, balanceSettlementNow(options));
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto pushed = navigator->push(settlementRoute(std::move(param)));
    (void)pushed;  // pushed at once; the page's result is not awaited
    co_return;
}

}  // namespace pos_module
