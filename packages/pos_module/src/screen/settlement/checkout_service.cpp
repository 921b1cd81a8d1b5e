/*
 * Supplies the separate steps a checkout is put together from: checks before paying, the online
 * payment, building the order, sending or storing it, and the clean-up afterwards. The checks
 * answer with a CheckoutStop holding the text for the cashier, or with nothing when the checkout
 * may go on. Orders are passed by value through the steps, each returning the changed copy, while
 * CheckoutRecord holds the committed form that a later attempt can read back. Repositories, the
 * API service, the sync worker and the cart manager come from DI, and several steps fall back or
 * do nothing when one is not registered.
 */
#include "pos_module/src/screen/settlement/checkout_service.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "data_module/src/api/upload_api.h"
#include "data_module/src/domain/aggregate/payment_lines.h"
#include "data_module/src/domain/policy/order_line_builder.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/payment_result_entity.h"
#include "data_module/src/entity/store_payment_kind.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/helper/pricing_arithmetic.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "pos_module/src/screen/online_payment/page/online_payment_page.h"
#include "pos_module/src/screen/settlement/retail_balance_payment_parameter.h"
#include "pos_module/src/screen/settlement/settlement_pay_state.h"
#include "service_module/src/pos/open_store_payment.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace pos_module {

namespace {

using core_module::DI;
using data_module::SettlementAggregate;
using data_module::SettlementVo;

// Put on the lines of failed online attempts by checkoutFailedOnlineLine; checkoutShownOrder
// filters by the same value, so the two must stay in step.
constexpr int64_t kCheckoutServiceFailedConfirmStatus = 401;
// Put on the settlement line of an online payment which the cashier confirmed by hand with a trade
// number.
constexpr int64_t kCheckoutServiceManualPaidConfirmStatus = 301;

QString checkoutServiceMoney(const std::string& amount) {
    core_module::MoneyFormatter::Options options;
    options.decimalDigits = config_module::Config::symbol().decimalDigits;
    return core_module::MoneyFormatter::format(std::optional<std::string_view>(amount), options);
}

// Replaces every %s in the text with the same value, so it suits texts with a single kind of
// placeholder.
QString checkoutServiceFill(QString text, const QString& value) {
    return text.replace(QStringLiteral("%s"), value);
}

// Prefers the registered repository and otherwise builds one for this call on the API service,
// which must be registered in that case.
std::shared_ptr<OrderRepository> checkoutServiceOrderRepository() {
    if (auto registered = DI::tryGet<OrderRepository>()) return registered;
    return std::make_shared<OrderRepository>(DI::get<zq_http_kit::ApiService>());
}

// Collects the serials of plain lines and those of goods bundled in a promotion, in line order.
// Duplicates are not removed.
std::vector<std::string> checkoutServiceSerials(const std::vector<data_module::SkuItem>& items) {
    std::vector<std::string> serials;
    for (const auto& line : items) {
        for (const auto& number : line.serials) serials.push_back(number);
        if (!line.promotion) continue;
        for (const auto& child : line.promotion->bundledItems)
            if (child.serial)
                for (const auto& number : *child.serial) serials.push_back(number);
    }
    return serials;
}

SubsequentPaymentVo checkoutServiceSubsequentPayment(const CheckoutRecord& record,
                                                     const data_module::OrdersVo& order,
                                                     int64_t existingOrderId, bool withSerials) {
    // Describes a payment on an order the server already has: the order's settlement lines, plus
    // the change taken from the record rather than from the order.
    SubsequentPaymentVo payment;
    payment.orderId = existingOrderId;
    payment.settlementList = order.settlementList.value_or(std::vector<SettlementVo>{});
    payment.changeAmount = record.change;
    if (withSerials && order.posInfoList) {
        for (const auto& line : *order.posInfoList) {
            // Lines without serials are left out; a line that has serials but no id is listed
            // under 0.
            if (!line.serial || line.serial->empty()) continue;
            payment.serialList.emplace_back(line.id.value_or(0), *line.serial);
        }
    }
    return payment;
}

}  // namespace

// ---- the session ----

int64_t checkoutStoreId() {
    return sessionStoreId();
}

// Answers 0 when no session is registered.
int64_t checkoutUserId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->userId() : 0;
}

std::string checkoutCompanyId() {
    return sessionCompanyId();
}

std::shared_ptr<GoodsRepository> checkoutGoodsRepository() {
    if (auto registered = DI::tryGet<GoodsRepository>()) return registered;
    return std::make_shared<GoodsRepository>();
}

// ---- the checks ----

QCoro::Task<std::optional<CheckoutStop>> checkoutMissingCustomer(std::shared_ptr<GoodsRepository> goods,
                                                                 bool hasCustomer) {
    // The company's rule is asked even when a customer is chosen; the answer matters only when
    // there is none.
    auto asking = goods->isCustomerRequired(checkoutCompanyId());
    const bool required = co_await std::move(asking);
    if (!required || hasCustomer) co_return std::nullopt;
    co_return CheckoutStop{pos_module::PosTexts::current().please_select_a_customer()};
}

// A partial payment that leaves nothing open is treated as a full one. With 100 payable, 60 paid
// keeps partiallyPaid, while 100 or 120 paid turns it into paid.
data_module::RetailPaymentMode checkoutPaymentMode(const SettlementAggregate& aggregate,
                                                   data_module::RetailPaymentMode mode) {
    if (mode == data_module::RetailPaymentMode::partiallyPaid &&
        !std::holds_alternative<data_module::PaymentRemaining>(aggregate.paymentResult()))
        return data_module::RetailPaymentMode::paid;
    return mode;
}

std::optional<CheckoutStop> checkoutFullPaymentStop(const SettlementAggregate& aggregate,
                                                    data_module::RetailPaymentMode mode) {
    // Any validation outcome other than fullPaymentRequired passes here, so this check speaks for
    // that single rule.
    if (retailPaymentValidation(mode, aggregate.paymentResult()) !=
        RetailPaymentValidation::fullPaymentRequired)
        return std::nullopt;
    return CheckoutStop{checkoutServiceFill(pos_module::PosTexts::current().payment_method_amount_tip(),
                                            checkoutServiceMoney(aggregate.payableAmount()))};
}

std::optional<CheckoutStop> checkoutChangeStop(const SettlementAggregate& aggregate,
                                               data_module::RetailPaymentMode mode) {
    const auto lines = aggregate.payments();
    // Change can be handed out only in cash, so one cash line among the payments is enough to
    // allow an overpayment.
    const bool givesChange = std::any_of(lines.begin(), lines.end(),
                                         [](const auto& l) { return data_module::isCashPayment(l.first); });
    // With 80 payable, 100 on a card alone is stopped in paid mode, while 50 on the card and 50 in
    // cash goes through with 20 change.
    if (mode != data_module::RetailPaymentMode::paid || givesChange ||
        !std::holds_alternative<data_module::PaymentChange>(aggregate.paymentResult()))
        return std::nullopt;
    return CheckoutStop{checkoutChangeRefusalText(aggregate.payableAmount())};
}

// Kept apart from checkoutChangeStop so that the same wording can be had from the payable amount
// alone, without an aggregate.
QString checkoutChangeRefusalText(const std::string& payable) {
    return checkoutServiceFill(pos_module::PosTexts::current().payment_method_amount_tip(),
                               checkoutServiceMoney(payable));
}

QString checkoutFailureText(data_module::LocalSaveFailure failure) {
    const auto s = pos_module::PosTexts::current();
    switch (failure) {
        case data_module::LocalSaveFailure::diskFull:
            return s.checkout_disk_full();
        case data_module::LocalSaveFailure::databaseBusy:
            return s.checkout_database_busy();
        case data_module::LocalSaveFailure::numberTaken:
            return s.checkout_number_taken();
        // Causes without a text of their own leave the switch and share the general not-saved text
        // below.
        case data_module::LocalSaveFailure::other:
            break;
    }
    return s.checkout_not_saved();
}

QString checkoutOfflineText(bool verification) {
    return verification ? pos_module::PosTexts::current().mandatory_inventory_verification_offline_order_tip()
                        : pos_module::PosTexts::current().no_network_please_try_again_later();
}

// A transport error means no usable answer came back, so the offline text is shown; otherwise the
// server's own message is passed on.
QString checkoutRequestFailureText(const zq_http_kit::APIError& error, bool verification) {
    return error.transport ? checkoutOfflineText(verification) : QString::fromStdString(error.message);
}

// ---- the online payment ----

std::optional<SettlementAggregate::Payment> checkoutOnlineLine(
    const std::vector<SettlementAggregate::Payment>& lines) {
    // Takes the first online line with a positive amount; an online method that was chosen but
    // left at zero does not start a payment.
    for (const auto& line : lines)
        if (data_module::isOnlinePayment(line.first) && data_module::isPositiveAmount(line.second))
            return line;
    return std::nullopt;
}

std::optional<CheckoutStop> checkoutCollectedStop(const std::vector<SettlementAggregate::Payment>& lines,
                                                  const CollectedOnlinePayment& collected) {
    // Once money was collected online, the lines must still hold that payment: same method and
    // equal amount. If 50 was collected and the cashier changes the line to 40 or picks another
    // method, the checkout stops and names the 50 already collected.
    const auto online = checkoutOnlineLine(lines);
    if (online && online->first.id == collected.methodId &&
        data_module::compareAmounts(online->second, collected.amount) == 0)
        return std::nullopt;
    return CheckoutStop{
        checkoutServiceFill(pos_module::PosTexts::current().online_payment_already_collected(),
                            checkoutServiceMoney(collected.amount))};
}

core_module::Either<CheckoutStop, data_module::PayOnlineVo> checkoutPayOnlineVo(
    const SettlementAggregate::Payment& line, const std::optional<service_module::OpenCountry>& country,
    const std::string& orderNumber, const std::optional<data_module::MemberEntity>& member) {
    const auto& method = line.first;
    // A terminal payment needs neither country nor customer number, so both checks are skipped and
    // both fields are sent empty further down.
    const bool terminal = data_module::isPesapalTerminal(method);
    if (!terminal) {
        if (!country)
            return core_module::Left{CheckoutStop{pos_module::PosTexts::current().please_select_country()}};
        // A missing customer number and an empty one are refused alike, with the method's name in
        // the text.
        if (method.customerNumber.value_or(QString()).isEmpty())
            return core_module::Left{CheckoutStop{checkoutServiceFill(
                pos_module::PosTexts::current().please_enter_the_customer_number(), method.name)}};
    }
    data_module::PayOnlineVo vo;
    vo.retailerId = checkoutStoreId();
    vo.businessNumber = orderNumber;
    if (member) vo.customerId = member->id;
    // The platform goes into the pay type and the method itself into the channel, the same split
    // checkoutSettlementLine makes for online methods.
    vo.payTypeId = method.platformId;
    if (method.platformName) vo.payTypeValue = method.platformName->toStdString();
    vo.payTypeChannelId = method.id;
    vo.payTypeChannelValue = method.name.toStdString();
    vo.payAccountType = method.accountType;
    QString mobileCode = terminal || !country ? QString() : country->mobileCode;
    // The code is sent without its plus sign, so +254 becomes 254.
    vo.mobileCode = mobileCode.remove(QLatin1Char('+')).toStdString();
    vo.payAccount = terminal ? std::string() : method.customerNumber.value_or(QString()).toStdString();
    // An empty amount is sent as "0", and checkoutStartedPayment records this value rather than
    // the raw line amount.
    vo.payAmount = line.second.empty() ? std::string("0") : line.second;
    return core_module::Right{std::move(vo)};
}

std::optional<OnlinePaymentResume> checkoutOnlineResume(const std::optional<CheckoutOnlinePayment>& online,
                                                        int64_t methodId, const std::string& amount,
                                                        bool recordUnknown) {
    // An earlier payment is taken up only while it is open and matches both method and amount; a
    // changed amount is a different payment and must not be joined to the old one.
    if (online && online->outcome == CheckoutOnlinePayment::Outcome::open && online->methodId == methodId &&
        data_module::compareAmounts(online->amount, amount) == 0) {
        // With an id the earlier payment can be named directly. Without one it is still reported
        // as created, so that the payment flow knows a request may already exist.
        if (online->paymentId) return OnlinePaymentKnownId{*online->paymentId};
        return OnlinePaymentCreatedIdUnknown{};
    }
    // A record in unknown state cannot rule out an earlier payment, so this case also resumes with
    // the id unknown instead of answering that there is nothing to resume.
    if (recordUnknown) return OnlinePaymentCreatedIdUnknown{};
    return std::nullopt;
}

// Copies what is needed to rebuild the method after a restart, when the settlement's own choice is
// gone. Amount and customer number come from the request, so the record matches what was sent; for
// a terminal the customer number is therefore empty.
CheckoutOnlinePayment checkoutStartedPayment(const service_module::OpenStorePayment& method,
                                             const data_module::PayOnlineVo& vo) {
    CheckoutOnlinePayment started;
    started.methodId = method.id;
    started.methodName = method.name.toStdString();
    started.paymentType = method.paymentType;
    started.platformId = method.platformId;
    if (method.platformName) started.platformName = method.platformName->toStdString();
    started.accountType = method.accountType;
    started.valueVal = method.valueVal;
    started.amount = vo.payAmount;
    started.customerNumber = vo.payAccount;
    started.countryCode = method.countryCode.value_or(QString()).toStdString();
    return started;
}

// Reverse of checkoutStartedPayment; a field added to one has to be added to the other. A customer
// number or country code that was absent comes back as an empty string, which checkoutPayOnlineVo
// treats like a missing number.
service_module::OpenStorePayment checkoutRecordedMethod(const CheckoutOnlinePayment& online) {
    service_module::OpenStorePayment method;
    method.id = online.methodId;
    method.name = QString::fromStdString(online.methodName);
    method.paymentType = online.paymentType;
    method.accountType = online.accountType;
    method.valueVal = online.valueVal;
    method.platformId = online.platformId;
    if (online.platformName) method.platformName = QString::fromStdString(*online.platformName);
    method.customerNumber = QString::fromStdString(online.customerNumber);
    method.countryCode = QString::fromStdString(online.countryCode);
    return method;
}

QCoro::Task<std::optional<OnlinePaymentResult>> checkoutRunOnlinePayment(
    CheckoutOnlinePaymentDialog dialog, data_module::PayOnlineVo vo,
    std::optional<OnlinePaymentResume> resume, std::function<QCoro::Task<>(int64_t)> onPaymentId) {
    // A dialog passed in replaces the built-in one completely and gets the same resume state and
    // id callback.
    if (dialog) {
        auto paying = dialog(std::move(vo), std::move(resume), std::move(onPaymentId));
        co_return co_await std::move(paying);
    }
    OnlinePaymentBloc::Params params;
    params.resume = std::move(resume);
    // The callback receives the payment id while the dialog is still running, so the caller can
    // note it before the outcome is known.
    params.onPaymentId = std::move(onPaymentId);
    auto paying = showOnlinePaymentDialog(std::move(vo), std::move(params));
    co_return co_await std::move(paying);
}

// A dialog that ends without a result counts as unpaid, just like a reported failure or the
// cashier's own unpaid answer. Other outcomes are not unpaid.
bool checkoutOnlineUnpaid(const std::optional<OnlinePaymentResult>& result) {
    return !result || std::holds_alternative<OnlinePaymentFailed>(*result) ||
           std::holds_alternative<OnlinePaymentManualUnPaid>(*result);
}

SettlementVo checkoutFailedOnlineLine(const service_module::OpenStorePayment& method,
                                      const std::string& amount) {
    // Keeps a trace of the failed attempt for the order. checkoutWithOnlinePayments appends such
    // lines, and checkoutShownOrder takes them out again for display.
    SettlementVo failed;
    failed.paymentType = method.platformId;
    failed.channelType = method.id;
    failed.paymentTypeDesc = method.name.toStdString();
    failed.amount = amount;
    failed.confirmStatus = kCheckoutServiceFailedConfirmStatus;
    return failed;
}

CollectedOnlinePayment checkoutCollected(const service_module::OpenStorePayment& method,
                                         const std::string& amount, const OnlinePaymentResult& result) {
    // A manual confirmation brings a trade number and a successful one a payment identifier, so at
    // most one of the two is set. checkoutWithOnlinePayments tells the cases apart by that.
    CollectedOnlinePayment collected{.methodId = method.id, .amount = amount};
    if (const auto* manual = std::get_if<OnlinePaymentManualPaid>(&result)) {
        collected.tradeNo = manual->tradeNo;
        core_module::app_log::info(QStringLiteral("收银员手动点击已收款，并输入交易号 ") +
                                   QString::fromStdString(manual->tradeNo));
    } else if (const auto* paid = std::get_if<OnlinePaymentSuccessful>(&result)) {
        collected.paymentIdentifier = paid->paymentIdentifier;
    }
    return collected;
}

// ---- the order ----

QCoro::Task<std::optional<std::string>> checkoutServerTime() {
    const auto api = DI::get<zq_http_kit::ApiService>();
    auto asking = getServerTime(*api);
    const auto answer = co_await std::move(asking);
    core_module::app_log::info(QStringLiteral("结算服务器时间 ") +
                               (answer.isRight() ? QStringLiteral("成功") : QStringLiteral("失败")));
    // A failed request, a missing value and an empty string all end as no time, so the caller has
    // a single case to handle.
    if (answer.isRight() && answer.right() && !answer.right()->empty()) co_return *answer.right();
    co_return std::nullopt;
}

SettlementVo checkoutSettlementLine(const service_module::OpenStorePayment& method, std::string amount) {
    // The ids go to different fields by kind. An online method with id 12 on platform 3 gives
    // paymentType 3 and channelType 12; an offline method with id 12 gives paymentType 12 and no
    // channelType.
    const bool online = data_module::isOnlinePayment(method);
    SettlementVo line;
    if (online && method.platformId) line.paymentType = *method.platformId;
    if (!online) line.paymentType = method.id;
    if (online) line.channelType = method.id;
    line.paymentTypeDesc = method.name.toStdString();
    line.amount = std::move(amount);
    return line;
}

QCoro::Task<data_module::OrdersVo> checkoutAttachShift(data_module::OrdersVo order) {
    // The repository is held in a local so that it outlives the awaited call.
    const auto orders = checkoutServiceOrderRepository();
    auto attaching = orders->attachCurrentShift(std::move(order), checkoutStoreId(), checkoutUserId());
    co_return co_await std::move(attaching);
}

data_module::OrdersVo checkoutWithOnlinePayments(data_module::OrdersVo order,
                                                 const std::optional<CollectedOnlinePayment>& collected,
                                                 const std::vector<SettlementVo>& failedLines) {
    // Without a form there is nowhere to put the trade number or identifier, so the collected
    // payment then changes nothing; failed lines are still added below.
    if (collected && order.form) {
        auto& form = *order.form;
        if (collected->tradeNo) {
            if (order.settlementList) {
                // Matches by channelType, which checkoutSettlementLine fills for online methods
                // alone, so cash and other offline lines are not marked.
                for (auto& line : *order.settlementList)
                    if (line.channelType == collected->methodId)
                        line.confirmStatus = kCheckoutServiceManualPaidConfirmStatus;
            }
            const std::string recorded = pos_module::PosTexts::current().cashier_recorded_no().toStdString() +
                                         ":" + *collected->tradeNo;
            const std::string note = form.data.value_or(std::string());
            // The cashier's note is kept and the number goes on a line after it. A note "gift"
            // with trade number T1 becomes "gift", a space, a line break, then the label, a colon
            // and T1.
            form.data = note.empty() ? recorded : note + " \n" + recorded;
        }
        if (collected->paymentIdentifier)
            form.paymentIdentifier = std::vector<std::string>{*collected->paymentIdentifier};
    }
    // Appended after the marking above: a failed attempt with the same method as the collected
    // payment would otherwise have its failed status overwritten by the manual-paid one.
    if (!failedLines.empty()) {
        if (!order.settlementList) order.settlementList.emplace();
        for (const auto& line : failedLines) order.settlementList->push_back(line);
    }
    return order;
}

// ---- the customer push ----

QCoro::Task<core_module::Either<zq_http_kit::APIError, data_module::OrdersVo>> checkoutPushCustomer(
    data_module::OrdersVo order) {
    // There is work only for a customer who has a local row but no server id; any other order is
    // returned unchanged.
    if (!order.form || !order.form->customer || order.form->customer->id || !order.form->customer->dbID)
        co_return core_module::Right{std::move(order)};
    const int64_t rowId = *order.form->customer->dbID;
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    std::optional<data_module::MemberEntity> local;
    if (worker) {
        data_module::MemberSelectByIDMessage select;
        select.id = rowId;
        // The row is read again because the member may have received a server id since the order
        // was built.
        auto reading = worker->sendMessage<std::optional<data_module::MemberEntity>>(std::move(select));
        const auto read = co_await std::move(reading);
        if (read.isRight() && read.right()) local = *read.right();
    }
    std::optional<int64_t> serverId = local ? local->id : std::nullopt;
    // Publishes only a row that was found and still has no server id, so a member already known to
    // the server is not created twice.
    if (local && !serverId) {
        const auto api = DI::get<zq_http_kit::ApiService>();
        auto publishing = data_module::publishMember(*api, *local);
        const auto published = co_await std::move(publishing);
        // A failed publish ends the step with the error, before the order is given any customer
        // id.
        if (published.isLeft()) co_return core_module::Left{published.left()};
        serverId = published.right().id;
        if (worker) {
            // Stores the published values in the local row, so the next order for this member
            // finds the id there and skips publishing.
            data_module::MemberModifyMessage modify;
            modify.id = rowId;
            modify.values = data_module::publishedMemberValues(published.right());
            auto modifying = worker->sendMessage<int64_t>(std::move(modify));
            co_await std::move(modifying);
        }
    }
    // The id is written in both places of the form that name the customer. When the row could not
    // be read there is none, and the order goes on as it came.
    if (serverId) {
        order.form->customerId = serverId;
        order.form->customer->id = serverId;
    }
    co_return core_module::Right{std::move(order)};
}

// ---- the order sent or stored ----

CheckoutRecord checkoutCommittedRecord(CheckoutRecord current, CheckoutRecord::Delivery delivery,
                                       const data_module::OrdersVo& order, std::optional<std::string> change,
                                       std::string paidAmount) {
    // Starts from the current record, so fields not set here, such as the request id of a
    // subsequent payment, are carried over. Stage sending marks a sale whose delivery has begun
    // but is not confirmed.
    current.stage = CheckoutRecord::Stage::sending;
    current.delivery = delivery;
    current.order = order.toJson().dump();
    current.change = std::move(change);
    current.paidAmount = std::move(paidAmount);
    // Taken from the same order as the JSON above, since checkoutCommittedOrder joins the two
    // again.
    current.receipt = CheckoutReceiptFields::of(order);
    return current;
}

// Rebuilds the order from the record, so that a repeated attempt works from what was committed and
// not from a cart that may have changed. The record must hold an order; text that cannot be read
// as one throws.
data_module::OrdersVo checkoutCommittedOrder(const CheckoutRecord& record) {
    auto read = data_module::OrdersVo::fromJson(zq_json_kit::parseJsonText(*record.order));
    if (read.isLeft()) throw std::runtime_error("the committed order cannot be read");
    record.receipt.applyTo(read.right());
    return std::move(read.right());
}

void checkoutRestoreShownLines(data_module::OrdersVo& order, const std::vector<data_module::SkuItem>& items) {
    if (!order.posInfoList) return;
    auto& lines = *order.posInfoList;
    // Pairs order lines and cart items by position and stops at the end of the shorter list.
    for (std::size_t i = 0; i < lines.size() && i < items.size(); ++i) {
        // The sku check guards the pairing: if the order holds skus 7, 8 and the items 7, 9, the
        // first line gets its shown texts and the second keeps its own.
        if (lines[i].goodSpecificsInfoId != std::optional<int64_t>(items[i].skuId)) continue;
        const auto shown = data_module::posInfoVoFromSkuItem(items[i]);
        // Just the name and the specification text are replaced; prices, quantities and ids stay
        // as they are in the order.
        lines[i].goodsName = shown.goodsName;
        lines[i].specificationAttribute = shown.specificationAttribute;
    }
}

QCoro::Task<CheckoutStepResult> checkoutStoreOrder(data_module::OrdersVo order, int64_t storeId) {
    // The number is read first because the order is moved into the insert below.
    const QString number =
        QString::fromStdString(order.form ? order.form->number.value_or("") : std::string());
    core_module::app_log::info(QStringLiteral("结算步骤 入库 ") + number);
    auto inserting = OrderRepository::insertOrder(std::move(order), storeId);
    const auto failure = co_await std::move(inserting);
    // The insert's failure, if there is one, is passed on as the step's result;
    // checkoutFailureText has the texts for its kinds.
    co_return CheckoutStepResult{failure};
}

QCoro::Task<> checkoutWakeOrderUpload() {
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    // Without a worker there is nobody to wake, so this does nothing.
    if (!worker) co_return;
    data_module::SyncDataMessageByTypeMessage wake;
    wake.workerType = "UploadOrderWorker";
    auto waking = worker->sendMessage<data_module::JsonValue>(std::move(wake));
    co_await std::move(waking);
}

QCoro::Task<CheckoutApiResult<data_module::PaymentResultEntity>> checkoutSendOrder(
    CheckoutRecord record, data_module::OrdersVo order, int64_t existingOrderId, bool withSerials) {
    const auto api = DI::get<zq_http_kit::ApiService>();
    const QString number =
        QString::fromStdString(order.form ? order.form->number.value_or("") : std::string());
    // The body is built and logged before the branch, where a normal save moves it away.
    auto body = order.toJson();
    core_module::app_log::info(QStringLiteral("发起在线下单： 订单号: ") + number + QStringLiteral(" meta ") +
                               QString::fromStdString(body.dump()));
    std::optional<CheckoutApiResult<data_module::PaymentResultEntity>> sending;
    // The delivery kind fixed in the record picks the request: a further payment on an existing
    // order, or the saving of a whole order.
    if (record.delivery == CheckoutRecord::Delivery::subsequent) {
        auto payment = checkoutServiceSubsequentPayment(record, order, existingOrderId, withSerials);
        // The request id comes from the record, so a repeat from the same record carries the same
        // id. Without one the request goes out with an empty id.
        const std::string requestId = record.subsequentRequestId.value_or(std::string());
        auto paying = subsequentPayment(*api, std::move(payment), requestId);
        sending = co_await std::move(paying);
    } else {
        // The whole-order request is sent with the checkout's own timeout.
        auto saving = data_module::saveOrder(*api, std::move(body), checkoutTimeout());
        sending = co_await std::move(saving);
    }
    core_module::app_log::info(QStringLiteral("在线订单结果响应：") +
                               (sending->isLeft() ? QStringLiteral("失败") : QStringLiteral("成功")) +
                               QStringLiteral(" 订单号: ") + number + QStringLiteral(" "));
    co_return std::move(*sending);
}

data_module::OrdersVo checkoutWithServerCopy(data_module::OrdersVo order,
                                             const std::optional<data_module::PaymentResultEntity>& answer,
                                             const std::optional<RetailBalancePaymentParameter>& balance) {
    // For a balance payment the list is composed here from the earlier payments and the new ones,
    // and the settlement lines in the answer are not used.
    if (balance) {
        int64_t highest = 0;
        for (const auto& earlier : balance->settlements())
            highest = std::max(highest, earlier.paymentStage.value_or(0));
        std::vector<SettlementVo> restaged = balance->settlements();
        const std::optional<std::string> shown = order.form ? order.form->gmtCreateSecStr : std::nullopt;
        for (auto line : order.settlementList.value_or(std::vector<SettlementVo>{})) {
            // All lines of this payment share one new stage after the highest earlier one: earlier
            // stages 1 and 2 give 3, and no earlier stage at all gives 1.
            line.paymentStage = highest + 1;
            // A new line without a time takes the creation time of the order form; a time already
            // set is kept.
            if (!line.timeSecStr) line.timeSecStr = shown;
            restaged.push_back(std::move(line));
        }
        order.settlementList = std::move(restaged);
    } else if (answer && answer->settlement && !answer->settlement->empty()) {
        std::vector<SettlementVo> server;
        for (const auto& line : *answer->settlement) {
            const auto full = SettlementVo::fromOrderSettlement(line);
            // Copies five fields of the server's line into a fresh one, so the rest, such as
            // channelType and confirmStatus, stay at their defaults.
            SettlementVo kept;
            kept.paymentType = full.paymentType;
            kept.paymentTypeDesc = full.paymentTypeDesc;
            kept.amount = full.amount;
            kept.paymentStage = full.paymentStage;
            kept.timeSecStr = full.timeSecStr;
            server.push_back(std::move(kept));
        }
        order.settlementList = std::move(server);
    }
    if (answer && order.form) {
        auto& form = *order.form;
        // The server's id replaces the local one. The point values and the actual amount are
        // replaced only where the answer has them.
        form.id = answer->id;
        if (answer->pointDeductPoints) form.pointDeductPoints = answer->pointDeductPoints;
        if (answer->pointDeductAmount) form.pointDeductAmount = answer->pointDeductAmount;
        // The form's actualAmount is the answer's actual less its point deduction: 100 with a
        // deduction of 5 gives 95, and a missing deduction counts as 0.
        if (answer->actual) {
            form.actual = answer->actual;
            form.actualAmount =
                data_module::pricing::subtractAt(*answer->actual, answer->pointDeductAmount.value_or("0"), 9);
        }
    }
    return order;
}

// ---- after the delivery ----

QCoro::Task<> checkoutMarkSerialsSold(std::vector<data_module::SkuItem> items, int64_t storeId) {
    const auto serials = checkoutServiceSerials(items);
    // A sale without serials ends here, before a repository is looked up or built.
    if (serials.empty()) co_return;
    QStringList joined;
    for (const auto& serial : serials) joined << QString::fromStdString(serial);
    core_module::app_log::info(QStringLiteral("修改序列号出库状态 storeId: ") + QString::number(storeId) +
                               QStringLiteral(" serials: ") + joined.join(QLatin1Char(',')));
    const auto goods = checkoutGoodsRepository();
    auto marking = goods->markSerialsSold(serials, storeId);
    co_await std::move(marking);
}

// Answers whether the cart is gone. With no cart manager or no cart id there is nothing left to
// remove, which counts as gone.
QCoro::Task<bool> checkoutRemoveCart(std::optional<int64_t> cartId, std::optional<std::string> serverTime) {
    const auto carts = DI::tryGet<CartDataManager>();
    if (!carts) co_return true;
    // The base time is set before the cart id is checked, so it is updated even for a sale without
    // a cart. A server time that cannot be parsed is replaced by the local time; without a server
    // time the base time is left alone.
    if (serverTime) {
        const auto parsed = data_module::parseIsoDateTime(*serverTime);
        carts->setBaseTime(parsed ? *parsed : data_module::localNow());
    }
    if (!cartId) co_return true;
    auto removing = carts->removeCart(*cartId);
    const bool gone = co_await std::move(removing);
    core_module::app_log::info(QStringLiteral("结算购物车已删除 ") +
                               (gone ? QStringLiteral("成功") : QStringLiteral("失败")));
    // False means the cart is still there; the caller needs this to decide whether the record can
    // go, as finishShownSale does with cartGone.
    co_return gone;
}

// Removes failed online attempts from the copy meant for display. The order arrives by value, so
// an order the caller copied in keeps those lines.
data_module::OrdersVo checkoutShownOrder(data_module::OrdersVo order) {
    if (order.settlementList)
        std::erase_if(*order.settlementList, [](const SettlementVo& line) {
            return line.confirmStatus == kCheckoutServiceFailedConfirmStatus;
        });
    return order;
}

}  // namespace pos_module
