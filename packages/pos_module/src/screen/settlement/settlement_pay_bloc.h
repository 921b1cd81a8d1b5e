#pragma once

#include "core_base/src/base/either.h"
#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/domain/repository/order_number.h"
#include "data_module/src/entity/onboarding_progress_entity.h"
#include "data_module/src/vo/pay_online_vo.h"
#include "data_module/src/vo/settlement_vo.h"
#include "pos_module/src/manager/points_remote_config.h"
#include "pos_module/src/screen/onboarding/update_onboarding_event.h"
#include "pos_module/src/screen/online_payment/bloc/online_payment_state.h"
#include "pos_module/src/screen/settlement/checkout_record.h"
#include "pos_module/src/screen/settlement/settlement_order_snapshot.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"
#include "pos_module/src/screen/settlement/settlement_pay_event.h"
#include "pos_module/src/screen/settlement/settlement_pay_state.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace data_module {
class SettlementAggregate;
struct OrdersVo;
}  // namespace data_module
namespace core_module {
class PageRouteInfo;
}
namespace service_module {
class UserOpenService;
}
namespace zq_http_kit {
class ConnectionCheckerService;
}

namespace pos_module {

class PaymentDataSource;
struct CheckoutOrderDraft;

struct SettlementPayBlocOptions {
    // The connection checker whose changes the bloc follows; the UI context's one when null.
    zq_http_kit::ConnectionCheckerService* connectionChecker = nullptr;
    // Now; the system clock when empty. Dates the receipt serial and the payment request id.
    std::function<std::chrono::system_clock::time_point()> clock;
    // The toast operation; showToast when empty.
    std::function<void(const QString&)> showMsg;
    // A refusal the cashier must act on before Confirm goes on; showMsg when that is set, else the
    // refusal alert that stays until dismissed.
    std::function<void(const QString&)> showRefusal;
    // The onboarding tree the onboarding bloc holds; no onboarding step is reported when empty.
    std::function<std::optional<data_module::OnboardingProgressEntity>()> onboardingProgress;
    // The device identifier in new local order numbers.
    std::string deviceNo;
    // Opens the online payment dialog; showOnlinePaymentDialog when empty. `onPaymentId` keeps
    // each payment id the dialog learns; the dialog goes on once its task has completed.
    std::function<QCoro::Task<std::optional<OnlinePaymentResult>>(
        data_module::PayOnlineVo, std::optional<OnlinePaymentResume> resume,
        std::function<QCoro::Task<>(int64_t)> onPaymentId)>
        onlinePayment;
    // Replaces the settlement page; the application navigator's replace when empty.
    std::function<void(core_module::PageRouteInfo)> replaceRoute;
    // Leaves the settlement page; the application navigator's pop when empty.
    std::function<void()> closePage;
    // Shows (true) or dismisses (false) the loading overlay; ToastUtils when empty.
    std::function<void(bool)> loading;
    // Where checkout records are kept; CheckoutRecordStore::defaultFolder() when empty.
    std::filesystem::path checkoutRecordFolder;
};

struct ApplyCouponOptions {
    std::optional<int64_t> requestedCouponId;
    bool selectDefault = false;
    bool showError = false;
};

// The settlement page's state holder: keeps the money of the sale in a SettlementAggregate, turns
// the screens' events into changes of it and emits a new state after each. Awaiting handlers run
// on while later events are handled; each checks after every wait that the bloc is still open.
// Services come from DI; what a test must fix is in Options. The owner closes it.
class SettlementPayBloc : public core_module::BaseBloc<SettlementPayEvent, SettlementPayState> {
public:
    using Options = SettlementPayBlocOptions;
    // A payment line of the sale: the method and its amount.
    using PaymentLine = std::pair<service_module::OpenStorePayment, std::string>;

    static constexpr const char* kDeductionPointsPermission = "pos_deduction_points";

    explicit SettlementPayBloc(SettlementParameter parameter, Options options = {});
    ~SettlementPayBloc() override;

    // The working values the screens read at the moment of an action.
    const SettlementParameter& parameter() const { return parameter_; }
    const data_module::SettlementAggregate& aggregate() const { return *aggregate_; }
    // Neither a pre-sale nor a retail balance parameter.
    bool isNewSale() const { return isNewSale_; }
    const std::optional<service_module::OpenCountry>& chosenCountry() const { return country_; }
    const std::optional<service_module::OpenStorePayment>& currentPayment() const { return currentPayment_; }
    bool isConnected() const { return connected_; }
    bool canDeductPoints() const { return canDeductPoints_; }
    data_module::RetailPaymentMode paymentMode() const { return paymentMode_; }
    const std::string& orderNumber() const { return orderNumber_; }
    const std::string& subNumber() const { return subNumber_; }
    int couponRequestCounter() const { return couponRequestCounter_; }
    const std::vector<service_module::OpenCountry>& countries() const { return countries_; }
    bool isCheckingOut() const { return checkingOut_; }
    const std::vector<data_module::SettlementVo>& failedOnlineLines() const { return failedOnlineLines_; }
    const std::optional<CollectedOnlinePayment>& collectedOnlinePayment() const { return collected_; }
    // Whether a finished sale's record was found at start-up: the page takes no payment then.
    bool isRecordedDone() const { return recordedDone_; }
    // Whether the sale's checkout record exists: its cart is locked until the sale is finished or
    // voided.
    bool isCheckoutOpen() const { return recordWritten_ || recordUnknown_; }
    // Whether the open sale may be voided: nothing of it was sent or stored and no online payment of
    // it is paid or could still be paid.
    bool canVoid() const;
    // Drops the open sale's record, so that its cart can be changed again; its number stays used.
    // Answers whether the sale is voided (a refusal or a failed removal is shown to the cashier).
    QCoro::Task<bool> voidCheckout();
    // The key of this sale's checkout record: the cart's uuid, else the paid order's id.
    std::string checkoutRecordKey() const;
    // "<enterprise id>-<microseconds since the epoch>", made at first use and kept.
    const std::string& paymentRequestId();

    // The values the order body is made from, as they are now (makes the payment request id when
    // none was made yet).
    SettlementOrderSnapshot orderSnapshot();
    // The order body of the checkout from the current values, which it leaves as they are.
    data_module::PricingResult<data_module::OrdersVo> buildOrder(
        const std::optional<std::string>& serverTime);

    // Asks the server for the member's coupons and checks the applied (or asked for) one against them,
    // or chooses the best one when `selectDefault`. Only the latest request's answer is used. True when
    // the coupon asked for is applied or, none asked for, when the coupon state is up to date.
    QCoro::Task<bool> applyCoupon(ApplyCouponOptions options);

    // The points a sale earns on the amount to pay under the configuration.
    static int64_t earnedPoints(const PointsRemoteConfig& config, const std::string& amountToPay);
    // The amount proposed for a newly chosen method: what the lines leave open of the amount to pay
    // (rounded to the currency), else "0". For an online method the other online lines are left
    // out, since setting its line removes them.
    static std::string proposedAmount(const data_module::SettlementAggregate& aggregate,
                                      const service_module::OpenStorePayment& method);
    // The step a new payment line reports, when the tree's retail flow is at that step.
    static std::optional<UpdateOnboardingEvent> selectPayMethodStep(
        const data_module::OnboardingProgressEntity& progress);

private:
    QCoro::Task<> initial(const SettlementPayInitial& event);
    void onPayment(const SettlementPayment& event);
    void onDeletePayment(const SettlementDeletePayment& event);
    void onDiscount(const SettlementPayDiscount& event);
    void checkout(const SettlementPayCheckout& event);
    void onUnreadSaleNotPaid(const SettlementUnreadSaleNotPaid& event);
    QCoro::Task<> onUnreadSaleWasPaid(const SettlementUnreadSaleWasPaid& event);
    QCoro::Task<> loadLastSales();
    void onExempt(const SettlementPayExempt& event);
    void onPaymentModeChanged(const SettlementPaymentModeChanged& event);
    void onChangedCountry(const SettlementChangePayCountry& event);
    QCoro::Task<> onNetworkChanged(const SettlementPayNetworkDidChanged& event);
    void onGetPaymentList(const SettlementGetPaymentList& event);
    void selectPayment(const SettlementSelectPayment& event);
    void onUpdateCurrentPayment(const SettlementUpdateCurrentPayment& event);
    void onInputNumberPad(const SettlementNumberPadEvent& event);
    void onPointsDeduction(const SettlementPointsEvent& event);
    QCoro::Task<> onCouponRefresh(const SettlementCouponRefresh& event);
    QCoro::Task<> onCouponApply(const SettlementCouponApply& event);
    void onCouponDelete(const SettlementCouponDelete& event);

    // A new state built from the aggregate and the working values.
    void emitRefresh();
    // The coupon's discount handed to the aggregate, then the money fields and the coupon emitted.
    void emitCouponRefresh(std::optional<data_module::OrderCoupon> coupon,
                           std::optional<std::vector<data_module::OrderCoupon>> available = std::nullopt,
                           std::optional<std::vector<data_module::OrderCoupon>> unavailable = std::nullopt,
                           bool notifyPoints = false);
    // Deducted points back to 0 with the toast; nothing when none are deducted.
    void resetDeductedPoints();
    bool isGone(const std::shared_ptr<bool>& alive) const { return !*alive || isClosed(); }
    std::chrono::system_clock::time_point now() const;
    void toast(const QString& message) const;
    void refuse(const QString& message) const;

    // The checkout runs the steps of checkout_service.h in order; each member step answers whether
    // the run goes on, having told the cashier why not.
    QCoro::Task<> runCheckout();
    QCoro::Task<> runCheckoutGuarded();
    // The coupon, the customer, the payment lines and the tax data, before anything is taken.
    QCoro::Task<bool> passChecks();
    // A sale whose number could not be drawn draws again: it never goes out without one.
    QCoro::Task<bool> ensureOrderNumber();
    // The online payment of the lines: one collected before, or one created (or picked up) now.
    QCoro::Task<bool> payOnline(std::vector<PaymentLine> lines);
    // The payment about to be created on the disk before its create goes out.
    QCoro::Task<bool> recordOnlineStart(CheckoutOnlinePayment started);
    // The dialog's result kept: the payment collected, or the sale unpaid online.
    QCoro::Task<bool> keepOnlineOutcome(service_module::OpenStorePayment method, std::string amount,
                                        std::optional<OnlinePaymentResult> result);
    // The order at the server's time on the cashier's shift, with its online payments.
    QCoro::Task<std::optional<CheckoutOrderDraft>> draftOrder();
    // The point of no return, the customer push and the request id, then the body committed and
    // delivered.
    QCoro::Task<> commitOrder(CheckoutOrderDraft draft);
    QCoro::Task<bool> keepSubsequentRequestId(bool verification);
    // The record that carries the committed body, in the way the sale reaches the server.
    CheckoutRecord committedRecord(const data_module::OrdersVo& order, bool subsequent, bool sendNow) const;
    // Takes the numbers, request ids and online payment of a sale the record carries.
    void adoptCheckoutRecord(const CheckoutRecord& record);
    // A finished sale found at start-up: removes its cart and shows its result.
    QCoro::Task<> finishRecordedSale(CheckoutRecord record);
    CheckoutRecord currentCheckoutRecord() const;
    // The record of the sale as it is now (stage paying); `step` names the write in the log.
    QCoro::Task<CheckoutStepResult> writeCheckoutRecord(const char* step);
    QCoro::Task<CheckoutStepResult> writeRecord(CheckoutRecord record, const char* step);
    // The id of the created online payment, kept in the record before the dialog goes on.
    QCoro::Task<> keepPaymentId(int64_t id);
    // The sale's number used up for this sale alone before anything goes out under it: drawn again
    // while another sale (of this process or another on the same data) took it first. False when
    // the checkout stopped (the cashier was told).
    QCoro::Task<bool> claimOrderNumber();
    // The point of no return: the claimed number kept beside the record, then the record written,
    // once per sale. A failure stops the checkout.
    QCoro::Task<CheckoutStepResult> passPointOfNoReturn();
    // Delivers the committed body (stored or sent), records the sale as sent, removes its cart and
    // shows its result. Runs again as it is after a failure or a restart.
    QCoro::Task<> deliverCommitted(CheckoutRecord record, std::optional<std::string> serverTime);
    QCoro::Task<bool> deliverStored(data_module::OrdersVo order);
    // The order as the server booked it, or none when it was not (the cashier was told).
    QCoro::Task<std::optional<data_module::OrdersVo>> deliverSent(CheckoutRecord record,
                                                                  data_module::OrdersVo order);
    // The sale recorded as existing, with the order as delivered.
    QCoro::Task<bool> recordSent(CheckoutRecord record, std::string order);
    // The shift told, the cart removed, the result shown and the record finished.
    QCoro::Task<> finishCheckout(CheckoutRecord record, data_module::OrdersVo order,
                                 std::optional<std::string> serverTime);
    // A delivery that certainly did not happen: the record goes back to paying, so that the sale
    // can be changed (or drawn a new number) and tried again.
    QCoro::Task<> uncommit();
    // Ends the run with the cashier's message of the failed step.
    void stopCheckout(data_module::LocalSaveFailure failure);
    void showLoading(bool shown) const;
    void replaceWithResult(std::shared_ptr<PaymentDataSource> source);

    QCoro::Task<std::string> nextSubNumber();
    // A new local order number, or why none could be drawn.
    QCoro::Task<core_module::Either<data_module::LocalSaveFailure, data_module::DrawnOrderNumber>>
    nextLocalOrderNumber();
    // The sale's number from now on; an empty one when none was drawn.
    void takeOrderNumber(data_module::DrawnOrderNumber drawn);

    SettlementParameter parameter_;
    Options options_;
    std::unique_ptr<data_module::SettlementAggregate> aggregate_;
    std::shared_ptr<service_module::UserOpenService> userOpenService_;
    PointsRemoteConfig pointsConfig_;
    zq_http_kit::ConnectionCheckerService* connectionChecker_ = nullptr;
    std::vector<service_module::OpenCountry> countries_;
    core_module::DataLoadingStatus loadingStatus_ = core_module::DataLoadingStatus::initial;
    int couponRequestCounter_ = 0;
    std::optional<service_module::OpenCountry> country_;
    std::optional<service_module::OpenStorePayment> currentPayment_;
    bool connected_ = true;
    bool canDeductPoints_ = false;
    data_module::RetailPaymentMode paymentMode_ = data_module::RetailPaymentMode::paid;
    std::string orderNumber_;
    data_module::DrawnOrderNumber drawnNumber_;  // its parts, for the counter's advance
    std::string claimedNumber_;                  // the number this sale used up, once it did
    std::string subNumber_;
    std::optional<std::string> paymentRequestId_;
    bool isNewSale_ = false;
    bool checkingOut_ = false;
    std::vector<data_module::SettlementVo> failedOnlineLines_;
    std::optional<CollectedOnlinePayment> collected_;
    std::optional<CheckoutOnlinePayment> online_;  // the online payment of the sale as far as it got
    std::optional<std::string> subsequentRequestId_;
    bool recordWritten_ = false;
    bool recordedDone_ = false;
    // The record could not be read: an online payment of the sale may exist with an unknown id.
    bool recordUnknown_ = false;
    bool unreadSaleNotPaid_ = false;  // the cashier's word on the sale of an unreadable record
    bool unreadSaleWasPaid_ = false;
    std::vector<StoreLastSale> lastSales_;
    bool lastSalesRead_ = false;
    std::string unreadSaleBegan_;  // the unreadable record's time on the disk
    // The unreadable record's sale took the number kept beside it: the cart's own number.
    bool unreadSaleNumberKept_ = false;
    // The cart's lines as sales are compared by, and the last sales that match them and `amount`.
    std::vector<SaleLine> cartSaleLines() const;
    std::vector<StoreLastSale> lastSalesMatching(const std::string& amount) const;
    UnreadSaleIdentity unreadSaleIdentity() const;
    std::optional<CheckoutRecord> committed_;  // the body on its way, delivered as it is
    std::string recordKey_;
    std::shared_ptr<CheckoutRecordStore> recordStore_;
    // Cleared when the bloc goes, so that a wait ending later touches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pos_module
