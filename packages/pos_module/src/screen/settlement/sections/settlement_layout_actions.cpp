/*
 * Connects the settlement's rows and dialogs with its bloc. Taps on the built sections open a
 * dialog as a coroutine; the dialog's answer becomes an event, and the events leave through send.
 * Each dialog coroutine watches the owner widget across its wait, because the layout can be closed
 * while the dialog is open. State is read through a reference, so a dialog starts from what the
 * layout shows at that moment.
 */
#include "pos_module/src/screen/settlement/sections/settlement_layout_actions.h"

#include "pos_module/src/screen/settlement/desk/payment_desk_parts.h"
#include "pos_module/src/screen/settlement/sections/settlement_header_section.h"
#include "pos_module/src/screen/settlement/sections/settlement_points_use_section.h"
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/entity/store_payment_kind.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "service_module/src/user/user_open_service.h"

#include <QWidget>

namespace pos_module {

// The bloc, ways and shown state are kept as references, not copies: all three must outlive this
// object, and the layout must update the same state object it passed in.
SettlementLayoutActions::SettlementLayoutActions(QWidget* owner, SettlementPayBloc& bloc,
                                                 const SettlementLayoutWays& ways,
                                                 const SettlementPayState& shown)
    : owner_(owner), bloc_(bloc), ways_(ways), shown_(shown) {}

// The returned widget has no parent yet; the caller places it. Its callbacks capture this object,
// which must therefore still exist when a row is tapped. Coupons that cannot be used also count
// for hasCoupons, so the row appears even if none is available.
SettlementHeaderSection* SettlementLayoutActions::headerSection(const SettlementPayState& state) {
    return new SettlementHeaderSection(
        {.actualAmount = state.actualAmount,
         .totalAmount = state.totalAmount,
         .discountAmount = state.discountAmount,
         .orderDiscountAmount = state.orderDiscountAmount,
         .totalTaxAmount = state.totalTaxAmount,
         .exemptAmount = state.exemptAmount,
         .isExempt = state.isExempt,
         .items = bloc_.parameter().items(),
         .hasCoupons = !state.availableCoupons.empty() || !state.unavailableCoupons.empty(),
         .selectedCoupon = state.selectedCoupon,
         .couponAmount = state.couponAmount,
         .connectedNetwork = state.connectedNetwork,
         .onSelectCoupon =
             [this] {
                 auto task = openCoupons();
                 (void)task;  // runs on by itself
             },
         .onDeleteCoupon = [this] { send(SettlementCouponDelete{}); }});
}

SettlementPointsUseSection* SettlementLayoutActions::pointsUseSection(const SettlementPayState& state) {
    return new SettlementPointsUseSection(
        {.points = state.deductionPoints, .amount = state.pointsDeductionAmount, .onTap = [this] {
             auto task = openPoints();
             (void)task;  // runs on by itself
         }});
}

QCoro::Task<> SettlementLayoutActions::openExemption() {
    // Taken before the wait, since members may be gone afterwards. The guard lives in the
    // coroutine and turns null when the widget is destroyed.
    QPointer<QWidget> owner(owner_);
    const auto event = co_await askSettlementExemption(&bloc_, ways_);
    // The owner is tested first, before send touches any member. An empty answer sends nothing.
    if (owner && event) send(*event);
}

QCoro::Task<> SettlementLayoutActions::openOrderDiscount() {
    QPointer<QWidget> owner(owner_);
    const auto event = co_await askSettlementOrderDiscount(&bloc_, ways_);
    if (owner && event) send(*event);
}

QCoro::Task<> SettlementLayoutActions::openPoints() {
    QPointer<QWidget> owner(owner_);
    const auto event =
        co_await askSettlementPoints(&bloc_, shown_.actualAmount, shown_.deductionPoints, ways_);
    if (owner && event) send(*event);
}

QCoro::Task<> SettlementLayoutActions::openCoupons() {
    // Offline, the user gets a message and no dialog opens.
    if (!shown_.connectedNetwork) {
        toast(pos_module::PosTexts::current().no_network_please_try_again_later());
        co_return;
    }
    QPointer<QWidget> owner(owner_);
    // The chosen coupon arrives through this callback rather than as the awaited result, so the
    // callback carries its own copy of the owner guard.
    auto opened = coupons_.open(shown_, [owner, this](int64_t couponId) {
        if (owner) send(SettlementCouponApply{couponId});
    });
    co_await std::move(opened);
}

void SettlementLayoutActions::send(SettlementPayEvent event) {
    sendOrAdd(ways_.send, bloc_, std::move(event));
}

void SettlementLayoutActions::toast(const QString& message) {
    if (ways_.toast)
        ways_.toast(message);
    else
        core_module::showToast(message);
}

// A missing user service gives false, so a caller treats the action as not permitted.
bool SettlementLayoutActions::hasPermission(const QString& code) {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(code);
}

// The order of the payment lines decides: with a cash line, then online methods 7 and 9, the
// result is 7. Without an online line it is empty.
std::optional<qint64> SettlementLayoutActions::firstOnlineId(const SettlementPayState& state) {
    for (const auto& [method, amount] : state.payments)
        if (data_module::isOnlinePayment(method)) return method.id;
    return std::nullopt;
}

}  // namespace pos_module
