#pragma once

// The steps of a checkout, each answering a value or why it stopped: the checks, the online payment,
// the customer push, the order stored or sent, and what follows a delivered sale. The settlement bloc
// runs them in order and keeps the sale between them; the cart's checkout shares the session and
// customer checks.

#include "core_base/src/base/either.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/vo/orders_vo.h"
#include "data_module/src/vo/pay_online_vo.h"
#include "data_module/src/vo/settlement_vo.h"
#include "pos_module/src/api/checkout_api.h"
#include "pos_module/src/screen/online_payment/bloc/online_payment_state.h"
#include "pos_module/src/screen/settlement/checkout_record.h"
#include "service_module/src/user/open_user.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct MemberEntity;
struct PaymentResultEntity;
struct SkuItem;
}  // namespace data_module

namespace pos_module {

class GoodsRepository;
class RetailBalancePaymentParameter;

// Why a step stopped the checkout: the cashier's message.
struct CheckoutStop {
    QString message;
};

// The order about to be committed, with what decides its way to the server.
struct CheckoutOrderDraft {
    data_module::OrdersVo order;
    std::optional<std::string> serverTime;
    bool verification = false;  // the sale must respect the stock
};

// Opens the online payment dialog: the vo, the payment to pick up, and where each payment id goes.
using CheckoutOnlinePaymentDialog = std::function<QCoro::Task<std::optional<OnlinePaymentResult>>(
    data_module::PayOnlineVo, std::optional<OnlinePaymentResume>, std::function<QCoro::Task<>(int64_t)>)>;

// ---- the session ----

// The signed-in session's store, user and company; 0 or empty without one.
int64_t checkoutStoreId();
int64_t checkoutUserId();
std::string checkoutCompanyId();
std::shared_ptr<GoodsRepository> checkoutGoodsRepository();

// ---- the checks ----

// The cashier's message when the company requires a customer and the sale names none.
QCoro::Task<std::optional<CheckoutStop>> checkoutMissingCustomer(std::shared_ptr<GoodsRepository> goods,
                                                                 bool hasCustomer);
// The mode the sale is paid in: partially paid only while the lines leave an amount open.
data_module::RetailPaymentMode checkoutPaymentMode(const data_module::SettlementAggregate& aggregate,
                                                   data_module::RetailPaymentMode mode);
// The cashier's message when the lines do not pay what the mode asks, or give change through
// methods that give none.
std::optional<CheckoutStop> checkoutFullPaymentStop(const data_module::SettlementAggregate& aggregate,
                                                    data_module::RetailPaymentMode mode);
std::optional<CheckoutStop> checkoutChangeStop(const data_module::SettlementAggregate& aggregate,
                                               data_module::RetailPaymentMode mode);
// The message of that last stop, for an amount to pay of `payable`.
QString checkoutChangeRefusalText(const std::string& payable);
// The cashier's message of a local write that failed.
QString checkoutFailureText(data_module::LocalSaveFailure failure);
// The cashier's message of a failed request: the server's own refusal, else the offline tip.
QString checkoutRequestFailureText(const zq_http_kit::APIError& error, bool verification);
QString checkoutOfflineText(bool verification);

// ---- the online payment ----

// The first online line with an amount, the one an online payment is made for.
std::optional<data_module::SettlementAggregate::Payment> checkoutOnlineLine(
    const std::vector<data_module::SettlementAggregate::Payment>& lines);
// Whether the lines still hold the online payment the customer has paid; the cashier's message if not.
std::optional<CheckoutStop> checkoutCollectedStop(
    const std::vector<data_module::SettlementAggregate::Payment>& lines,
    const CollectedOnlinePayment& collected);
// What the online payment is created from, or the cashier's message when the method lacks its
// country or customer number.
core_module::Either<CheckoutStop, data_module::PayOnlineVo> checkoutPayOnlineVo(
    const data_module::SettlementAggregate::Payment& line,
    const std::optional<service_module::OpenCountry>& country, const std::string& orderNumber,
    const std::optional<data_module::MemberEntity>& member);
// The open payment of this sale to pick up instead of creating one: a known one for the same method
// and amount, or one whose id an unreadable record hides.
std::optional<OnlinePaymentResume> checkoutOnlineResume(const std::optional<CheckoutOnlinePayment>& online,
                                                        int64_t methodId, const std::string& amount,
                                                        bool recordUnknown);
// The payment about to be created, as its record keeps it.
CheckoutOnlinePayment checkoutStartedPayment(const service_module::OpenStorePayment& method,
                                             const data_module::PayOnlineVo& vo);
// The method of a recorded payment, as the page had it.
service_module::OpenStorePayment checkoutRecordedMethod(const CheckoutOnlinePayment& online);
// Runs the dialog (`dialog`, else showOnlinePaymentDialog) to its result.
QCoro::Task<std::optional<OnlinePaymentResult>> checkoutRunOnlinePayment(
    CheckoutOnlinePaymentDialog dialog, data_module::PayOnlineVo vo,
    std::optional<OnlinePaymentResume> resume, std::function<QCoro::Task<>(int64_t)> onPaymentId);
// Whether the result leaves the sale unpaid online.
bool checkoutOnlineUnpaid(const std::optional<OnlinePaymentResult>& result);
// The line a payment the cashier marked unpaid leaves in the order.
data_module::SettlementVo checkoutFailedOnlineLine(const service_module::OpenStorePayment& method,
                                                   const std::string& amount);
// The payment the result says the customer has made.
CollectedOnlinePayment checkoutCollected(const service_module::OpenStorePayment& method,
                                         const std::string& amount, const OnlinePaymentResult& result);

// ---- the order ----

// The server's time when it answers with one.
QCoro::Task<std::optional<std::string>> checkoutServerTime();
// The order's line of a payment: an online method (payment type 1) goes as its platform with the
// method as channel, any other as itself.
data_module::SettlementVo checkoutSettlementLine(const service_module::OpenStorePayment& method,
                                                 std::string amount);
// The order on the cashier's current shift.
QCoro::Task<data_module::OrdersVo> checkoutAttachShift(data_module::OrdersVo order);
// The collected online payment and the failed online lines written into the order.
data_module::OrdersVo checkoutWithOnlinePayments(data_module::OrdersVo order,
                                                 const std::optional<CollectedOnlinePayment>& collected,
                                                 const std::vector<data_module::SettlementVo>& failedLines);

// ---- the customer push ----

// A customer created at this counter goes to the server first: the order names its server id. The
// failure of the push; nothing to do for a customer the server has.
QCoro::Task<core_module::Either<zq_http_kit::APIError, data_module::OrdersVo>> checkoutPushCustomer(
    data_module::OrdersVo order);

// ---- the order sent or stored ----

// The body of the record that carries the committed order to the server.
CheckoutRecord checkoutCommittedRecord(CheckoutRecord current, CheckoutRecord::Delivery delivery,
                                       const data_module::OrdersVo& order, std::optional<std::string> change,
                                       std::string paidAmount);
// The stored order read back from its record, with the fields its receipt reads; throws when it
// cannot be read (the record was written by this program, so that is a fault).
data_module::OrdersVo checkoutCommittedOrder(const CheckoutRecord& record);
// The stored body carries no names or specifications of its lines (they are the receipt's texts): they
// come back from the sale's own lines, matched by position and SKU.
void checkoutRestoreShownLines(data_module::OrdersVo& order, const std::vector<data_module::SkuItem>& items);
// Stores the order for the upload worker, then wakes it.
QCoro::Task<CheckoutStepResult> checkoutStoreOrder(data_module::OrdersVo order, int64_t storeId);
QCoro::Task<> checkoutWakeOrderUpload();
// Sends the committed order, logged before and after: as a payment on the existing order
// `existingOrderId` (with the lines' serial numbers when `withSerials`) for a subsequent delivery,
// otherwise as the order itself.
QCoro::Task<CheckoutApiResult<data_module::PaymentResultEntity>> checkoutSendOrder(
    CheckoutRecord record, data_module::OrdersVo order, int64_t existingOrderId, bool withSerials);
// The order as the server booked it: a balance payment's lines staged after the earlier ones, a new
// sale's lines as the server has them, and the server's id and amounts.
data_module::OrdersVo checkoutWithServerCopy(data_module::OrdersVo order,
                                             const std::optional<data_module::PaymentResultEntity>& answer,
                                             const std::optional<RetailBalancePaymentParameter>& balance);

// ---- after the delivery ----

// The serial numbers of the lines (bundled items too) leave the store's stock.
QCoro::Task<> checkoutMarkSerialsSold(std::vector<data_module::SkuItem> items, int64_t storeId);
// The carts take the server's time; the sold cart goes. Answers whether the cart is gone (true when
// there is none to remove).
QCoro::Task<bool> checkoutRemoveCart(std::optional<int64_t> cartId, std::optional<std::string> serverTime);
// The order as the result page shows it: without the failed online payments.
data_module::OrdersVo checkoutShownOrder(data_module::OrdersVo order);

}  // namespace pos_module
