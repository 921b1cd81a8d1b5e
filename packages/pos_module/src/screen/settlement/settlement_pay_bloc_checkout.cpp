// The checkout of the settlement as the bloc runs it: the steps of checkout_service.h in their order,
// the sale's state kept between them, and the checkout record that carries a sale across a killed
// process.

#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/domain/repository/order_number.h"
#include "data_module/src/entity/payment_result_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/checkout_api.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/screen/payment_result/payment_data_source.h"
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"
#include "pos_module/src/screen/settlement/checkout_cart_mark.h"
#include "pos_module/src/screen/settlement/checkout_recovery.h"
#include "pos_module/src/screen/settlement/checkout_service.h"
#include "pos_module/src/screen/settlement/unread_sale_lookup.h"
#include "zq_http_kit/src/api_service.h"

#include <QDateTime>
#include <QStringList>

#include <execinfo.h>

#include <exception>
#include <typeinfo>
#include <variant>

namespace pos_module {

namespace {

using core_module::DI;
using data_module::SettlementAggregate;

// The trace of the run up to the guard that caught the error.
QString checkoutTrace() {
    void* frames[32];
    const int count = backtrace(frames, 32);
    char** names = backtrace_symbols(frames, count);
    QStringList lines;
    for (int i = 0; i < count && names; ++i) lines << QString::fromLocal8Bit(names[i]);
    free(names);  // NOLINT: backtrace_symbols allocates with malloc
    return lines.join(QLatin1Char('\n'));
}

QString checkoutFailureName(data_module::LocalSaveFailure failure) {
    switch (failure) {
        case data_module::LocalSaveFailure::diskFull:
            return QStringLiteral("disk full");
        case data_module::LocalSaveFailure::databaseBusy:
            return QStringLiteral("database busy");
        case data_module::LocalSaveFailure::numberTaken:
            return QStringLiteral("number taken");
        case data_module::LocalSaveFailure::other:
            break;
    }
    return QStringLiteral("other");
}

QCoro::Task<> checkoutNothing() {
    co_return;
}

// Uses the number up for this sale alone: numberTaken when another sale used it first.
QCoro::Task<CheckoutStepResult> checkoutClaimNumber(int64_t storeId, std::string deviceNo, std::string day,
                                                    data_module::DrawnOrderNumber drawn) {
    auto advancing = OrderRepository::incrementOrderSequence(storeId, std::move(deviceNo), std::move(day),
                                                             std::move(drawn), true);
    const auto failure = co_await std::move(advancing);
    co_return CheckoutStepResult{failure};
}

}  // namespace

// ---- the guard ----

void SettlementPayBloc::checkout(const SettlementPayCheckout&) {
    if (checkingOut_ || recordedDone_ || unreadSaleWasPaid_) return;
    // the sale may have reached the server or the order table under the record's lost number:
    // selling the cart again could take the money twice
    if (recordUnknown_ && !unreadSaleNotPaid_) {
        core_module::app_log::warn(QStringLiteral("结算记录无法读取 等待收银员确认 ") +
                                   QString::fromStdString(recordKey_));
        toast(pos_module::PosTexts::current().checkout_may_already_be_paid());
        emitRefresh();
        return;
    }
    checkingOut_ = true;
    auto running = runCheckoutGuarded();
    (void)running;
}

void SettlementPayBloc::onUnreadSaleNotPaid(const SettlementUnreadSaleNotPaid&) {
    if (!recordUnknown_ || unreadSaleNotPaid_) return;
    unreadSaleNotPaid_ = true;
    core_module::app_log::info(QStringLiteral("结算记录无法读取 收银员确认未付款 ") +
                               QString::fromStdString(recordKey_));
    emitRefresh();
}

QCoro::Task<> SettlementPayBloc::loadLastSales() {
    const auto alive = alive_;
    // the sale of the cart's kept number is asked for by its number too, however far back it lies
    auto reading =
        storeLastSales(checkoutStoreId(), connected_,
                       unreadSaleNumberKept_ ? std::optional<std::string>(orderNumber_) : std::nullopt);
    auto sales = co_await std::move(reading);
    if (isGone(alive)) co_return;
    lastSales_ = std::move(sales);
    lastSalesRead_ = true;
    emitRefresh();
}

std::vector<SaleLine> SettlementPayBloc::cartSaleLines() const {
    std::vector<SaleLine> lines;
    for (const auto& item : parameter_.items())
        lines.push_back(
            {.item = item.skuId != 0 ? item.skuId : item.goodsId, .quantity = item.quantity.value});
    return lines;
}

std::vector<StoreLastSale> SettlementPayBloc::lastSalesMatching(const std::string& amount) const {
    const auto lines = cartSaleLines();
    std::vector<StoreLastSale> matching;
    for (const auto& sale : lastSales_)
        if (saleMatchesCart(sale, lines, amount)) matching.push_back(sale);
    return matching;
}

UnreadSaleIdentity SettlementPayBloc::unreadSaleIdentity() const {
    UnreadSaleIdentity identity{.number = orderNumber_,
                                .numberKept = unreadSaleNumberKept_,
                                .amount = aggregate_->payableAmount(),
                                .began = unreadSaleBegan_};
    for (const auto& item : parameter_.items())
        identity.lines.push_back(item.name + " \u00d7" + item.quantity.toJson());
    return identity;
}

QCoro::Task<> SettlementPayBloc::onUnreadSaleWasPaid(const SettlementUnreadSaleWasPaid&) {
    if (!recordUnknown_ || unreadSaleNotPaid_ || unreadSaleWasPaid_ || checkingOut_) co_return;
    // only a sale of this cart's lines and amount, here or on the server, can be its own: without
    // one the cart would go with nothing booked. With the cart's number kept, only the sale of that
    // number is: an identical sale made seconds earlier is another customer's.
    const auto matching = lastSalesMatching(aggregate_->payableAmount());
    if (matching.empty() || (unreadSaleNumberKept_ && !ownSaleOf(matching, unreadSaleIdentity()))) {
        core_module::app_log::warn(QStringLiteral("结算记录无法读取 没有相符的订单 不能确认已付款 ") +
                                   QString::fromStdString(recordKey_));
        co_return;
    }
    const auto alive = alive_;
    unreadSaleWasPaid_ = true;
    const auto store = recordStore_;
    const auto storeId = checkoutStoreId();
    const auto key = recordKey_;
    core_module::app_log::info(QStringLiteral("结算记录无法读取 收银员确认已付款 ") +
                               QString::fromStdString(key));
    // the cart goes as a finished sale's does; nothing is charged or sent
    bool cartGone = true;
    const auto carts = DI::tryGet<CartDataManager>();
    if (carts && !parameter_.retailBalanceParameter()) {
        auto removing = carts->removeCart(parameter_.cartId());
        cartGone = co_await std::move(removing);
    }
    if (!cartGone) {
        core_module::app_log::error(QStringLiteral("结算购物车已删除 失败 ") + QString::fromStdString(key));
        if (isGone(alive)) co_return;
        unreadSaleWasPaid_ = false;  // the record still locks the cart: the cashier may try again
        toast(pos_module::PosTexts::current().failed());
        co_return;
    }
    auto removing = store->remove(storeId, key);
    const auto removed = co_await std::move(removing);
    if (!removed)
        core_module::app_log::error(QStringLiteral("结算记录删除失败 ") + QString::fromStdString(key));
    if (isGone(alive)) co_return;
    if (options_.closePage) {
        options_.closePage();
    } else if (auto navigator = DI::tryGet<core_module::AppNavigator>()) {
        navigator->pop();
    }
}

QCoro::Task<> SettlementPayBloc::runCheckoutGuarded() {
    const auto alive = alive_;
    QString failure;
    try {
        auto run = runCheckout();
        co_await std::move(run);
    } catch (const std::exception& error) {
        failure = QStringLiteral("%1: %2").arg(QString::fromLatin1(typeid(error).name()),
                                               QString::fromStdString(error.what()));
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!*alive) co_return;
    if (!failure.isEmpty()) {
        // the page, its failed online lines and the record stay: the cashier can pay again
        core_module::app_log::error(QStringLiteral("结算失败 ") + failure + QLatin1Char('\n') +
                                    checkoutTrace());
        if (!isClosed()) toast(pos_module::PosTexts::current().failed());
    }
    checkingOut_ = false;
    showLoading(false);
}

void SettlementPayBloc::showLoading(bool shown) const {
    if (options_.loading) {
        options_.loading(shown);
    } else if (shown) {
        core_module::ToastUtils::showLoading(false);
    } else {
        core_module::ToastUtils::dismissLoading();
    }
}

void SettlementPayBloc::replaceWithResult(std::shared_ptr<PaymentDataSource> source) {
    auto route = paymentResultRoute(std::move(source));
    if (options_.replaceRoute) {
        options_.replaceRoute(std::move(route));
        return;
    }
    if (auto navigator = DI::tryGet<core_module::AppNavigator>()) {
        auto replacing = navigator->replace(std::move(route));
        (void)replacing;
    }
}

// ---- the checkout record ----

std::string SettlementPayBloc::checkoutRecordKey() const {
    if (const auto& balance = parameter_.retailBalanceParameter())
        return "order-" + std::to_string(balance->orderId());
    if (const auto carts = DI::tryGet<CartDataManager>()) {
        for (const auto& cart : carts->carts())
            if (cart.id == parameter_.cartId()) return cart.uuid;
    }
    if (const auto& presale = parameter_.presaleParameter(); presale && presale->orderId())
        return "order-" + std::to_string(*presale->orderId());
    return "cart-" + std::to_string(parameter_.cartId());
}

CheckoutRecord SettlementPayBloc::currentCheckoutRecord() const {
    CheckoutRecord record;
    record.orderNumber = orderNumber_;
    record.subNumber = subNumber_;
    record.paymentRequestId = paymentRequestId_.value_or(std::string());
    record.subsequentRequestId = subsequentRequestId_;
    record.online = online_;
    record.failedLines = failedOnlineLines_;
    return record;
}

QCoro::Task<CheckoutStepResult> SettlementPayBloc::writeRecord(CheckoutRecord record, const char* step) {
    // read before the wait: the bloc may be gone after it
    const QString key = QString::fromStdString(recordKey_);
    const QString name = QString::fromLatin1(step);
    core_module::app_log::info(QStringLiteral("结算步骤 记录 ") + name + QLatin1Char(' ') + key);
    auto writing = recordStore_->write(checkoutStoreId(), recordKey_, std::move(record));
    const auto written = co_await std::move(writing);
    if (!written)
        core_module::app_log::error(QStringLiteral("结算记录写入失败 ") + name + QLatin1Char(' ') + key +
                                    QLatin1Char(' ') + checkoutFailureName(*written.failure));
    co_return written;
}

QCoro::Task<CheckoutStepResult> SettlementPayBloc::writeCheckoutRecord(const char* step) {
    auto record = currentCheckoutRecord();
    auto writing = writeRecord(std::move(record), step);
    co_return co_await std::move(writing);
}

QCoro::Task<> SettlementPayBloc::keepPaymentId(int64_t id) {
    if (!online_) co_return;
    online_->paymentId = id;
    auto writing = writeCheckoutRecord("id");
    const auto written = co_await std::move(writing);
    // the record still holds the payment as created with its id unknown: a restart asks the cashier
    (void)written;
}

void SettlementPayBloc::stopCheckout(data_module::LocalSaveFailure failure) {
    showLoading(false);
    toast(checkoutFailureText(failure));
}

QCoro::Task<CheckoutStepResult> SettlementPayBloc::passPointOfNoReturn() {
    if (recordWritten_) co_return CheckoutStepResult::done();
    const auto alive = alive_;
    (void)paymentRequestId();
    // the number was used up before (claimOrderNumber): a kill can only skip a number, never give
    // it to a second sale. It is kept apart before the record: a record damaged later still tells
    // which of the store's sales was this cart's.
    const QString key = QString::fromStdString(recordKey_);
    // the cart's row names the sale too: a damage of every file of the record leaves it
    core_module::app_log::info(QStringLiteral("结算步骤 记录 cart ") + key);
    const auto began = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count());
    auto marking = markCheckoutCart(
        recordKey_, {.number = orderNumber_,
                     .began = began.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()});
    const auto marked = co_await std::move(marking);
    if (isGone(alive) || !marked) co_return marked;
    core_module::app_log::info(QStringLiteral("结算步骤 记录 number ") + key);
    auto keeping = recordStore_->keepNumber(checkoutStoreId(), recordKey_, orderNumber_);
    const auto kept = co_await std::move(keeping);
    if (isGone(alive)) co_return kept;
    if (!kept) {
        core_module::app_log::error(QStringLiteral("结算记录写入失败 number ") + key + QLatin1Char(' ') +
                                    checkoutFailureName(*kept.failure));
        co_return kept;
    }
    auto writing = writeCheckoutRecord("paying");
    const auto written = co_await std::move(writing);
    if (isGone(alive) || !written) co_return written;
    recordWritten_ = true;
    recordUnknown_ = false;  // the unreadable file is replaced
    core_module::app_log::info(QStringLiteral("结算记录写入 ") + QString::fromStdString(recordKey_));
    co_return written;
}

void SettlementPayBloc::adoptCheckoutRecord(const CheckoutRecord& record) {
    recordWritten_ = true;
    orderNumber_ = record.orderNumber;
    subNumber_ = record.subNumber;
    if (!record.paymentRequestId.empty()) paymentRequestId_ = record.paymentRequestId;
    subsequentRequestId_ = record.subsequentRequestId;
    failedOnlineLines_ = record.failedLines;
    online_ = record.online;
    if (online_ && online_->outcome == CheckoutOnlinePayment::Outcome::paid) {
        collected_ = CollectedOnlinePayment{.methodId = online_->methodId,
                                            .amount = online_->amount,
                                            .paymentIdentifier = online_->paymentIdentifier,
                                            .tradeNo = online_->tradeNo};
    }
    if (!online_ || online_->outcome == CheckoutOnlinePayment::Outcome::unpaid) return;
    // the online line comes back as it was collected or opened
    aggregate_->setPaymentAmount(checkoutRecordedMethod(*online_), online_->amount);
}

QCoro::Task<> SettlementPayBloc::finishRecordedSale(CheckoutRecord record) {
    const auto alive = alive_;
    const auto store = recordStore_;
    std::optional<int64_t> cartId;
    if (!parameter_.retailBalanceParameter()) cartId = parameter_.cartId();
    const CheckoutResultShow show = [this, alive](std::shared_ptr<PaymentDataSource> source) {
        if (isGone(alive)) return false;
        replaceWithResult(std::move(source));
        return true;
    };
    auto finishing =
        finishDeliveredSale(store, checkoutStoreId(), recordKey_, std::move(record), cartId, show);
    co_await std::move(finishing);
}

bool SettlementPayBloc::canVoid() const {
    if (!isCheckoutOpen() || checkingOut_ || committed_ || recordedDone_ || collected_) return false;
    // an open payment may still be paid by the customer: the cashier settles it first
    return !online_ || online_->outcome == CheckoutOnlinePayment::Outcome::unpaid;
}

QCoro::Task<bool> SettlementPayBloc::voidCheckout() {
    if (!canVoid()) {
        toast(pos_module::PosTexts::current().checkout_cannot_void());
        co_return false;
    }
    const auto alive = alive_;
    checkingOut_ = true;
    core_module::app_log::info(QStringLiteral("结算作废 ") + QString::fromStdString(recordKey_) +
                               QLatin1Char(' ') + QString::fromStdString(orderNumber_));
    auto removing = recordStore_->remove(checkoutStoreId(), recordKey_);
    const auto removed = co_await std::move(removing);
    if (isGone(alive)) co_return static_cast<bool>(removed);
    checkingOut_ = false;
    if (!removed) {
        toast(checkoutFailureText(*removed.failure));
        co_return false;
    }
    recordWritten_ = false;
    recordUnknown_ = false;
    online_.reset();
    failedOnlineLines_.clear();
    subsequentRequestId_.reset();
    paymentRequestId_.reset();
    // the voided number stays used: this sale takes the next one
    if (!parameter_.retailBalanceParameter()) {
        auto drawing = nextLocalOrderNumber();
        const auto drawn = co_await std::move(drawing);
        if (isGone(alive)) co_return true;
        // none drawn: the checkout draws again before it uses one
        takeOrderNumber(drawn.isRight() ? drawn.right() : data_module::DrawnOrderNumber{});
    }
    co_return true;
}

// ---- the run ----

QCoro::Task<> SettlementPayBloc::runCheckout() {
    const auto alive = alive_;
    // confirmed before: what was committed goes again, whatever else the page shows now
    if (committed_) {
        if (collected_) {
            if (const auto stop = checkoutCollectedStop(aggregate_->payments(), *collected_)) {
                refuse(stop->message);
                co_return;
            }
        }
        auto record = *committed_;
        auto delivering = deliverCommitted(std::move(record), std::nullopt);
        co_await std::move(delivering);
        co_return;
    }
    auto checking = passChecks();
    const bool checked = co_await std::move(checking);
    if (isGone(alive) || !checked) co_return;
    auto lines = aggregate_->payments();
    auto numbering = ensureOrderNumber();
    const bool numbered = co_await std::move(numbering);
    if (isGone(alive) || !numbered) co_return;
    auto claiming = claimOrderNumber();
    const bool claimed = co_await std::move(claiming);
    if (isGone(alive) || !claimed) co_return;
    auto paying = payOnline(std::move(lines));
    const bool paid = co_await std::move(paying);
    if (isGone(alive) || !paid) co_return;
    auto drafting = draftOrder();
    auto draft = co_await std::move(drafting);
    if (isGone(alive) || !draft) co_return;
    auto committing = commitOrder(std::move(*draft));
    co_await std::move(committing);
}

QCoro::Task<bool> SettlementPayBloc::passChecks() {
    const auto alive = alive_;
    // the applied coupon must still hold
    if (const auto coupon = state().selectedCoupon) {
        if (!connected_) {
            toast(pos_module::PosTexts::current().no_network_please_try_again_later());
            co_return false;
        }
        ApplyCouponOptions recheck;
        recheck.requestedCouponId = coupon->couponId;
        recheck.showError = true;
        auto applying = applyCoupon(recheck);
        const bool holds = co_await std::move(applying);
        if (isGone(alive) || !holds) co_return false;
    }
    // a customer where the company requires one
    const auto& member = parameter_.member();
    auto goods = checkoutGoodsRepository();
    auto asking = checkoutMissingCustomer(std::move(goods), member && !member->name.empty());
    const auto missing = co_await std::move(asking);
    if (isGone(alive)) co_return false;
    if (missing) {
        refuse(missing->message);
        co_return false;
    }
    // the payment mode against the lines
    SettlementAggregate& a = *aggregate_;
    if (const auto mode = checkoutPaymentMode(a, paymentMode_); mode != paymentMode_) {
        paymentMode_ = mode;
        a.setRetailPaymentMode(mode);
    }
    if (const auto stop = checkoutFullPaymentStop(a, paymentMode_)) {
        refuse(stop->message);
        co_return false;
    }
    // the tax data of every line
    if (const auto probe = buildOrder(std::nullopt); probe.isLeft()) {
        if (probe.left().kind() != data_module::PricingFailure::Kind::taxContractSyncRequired)
            throw probe.left();
        refuse(pos_module::PosTexts::current().tax_contract_sync_required());
        co_return false;
    }
    // change only through a method that gives it
    if (const auto stop = checkoutChangeStop(a, paymentMode_)) {
        refuse(stop->message);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> SettlementPayBloc::ensureOrderNumber() {
    // a sale whose number could not be drawn draws again: it never goes out without one
    if (!orderNumber_.empty()) co_return true;
    const auto alive = alive_;
    auto drawing = nextLocalOrderNumber();
    const auto drawn = co_await std::move(drawing);
    if (isGone(alive)) co_return false;
    if (drawn.isLeft()) {
        stopCheckout(drawn.left());
        co_return false;
    }
    takeOrderNumber(drawn.right());
    co_return true;
}

QCoro::Task<bool> SettlementPayBloc::claimOrderNumber() {
    // a number the page was given, or one this sale used up already, stays
    if (recordWritten_ || parameter_.retailBalanceParameter() || claimedNumber_ == orderNumber_)
        co_return true;
    const auto alive = alive_;
    constexpr int kDraws = 5;  // each draw goes past the numbers used: more races than this mean a fault
    for (int draw = 1;; ++draw) {
        // the day the number was drawn on, by the same clock
        const std::string day = data_module::orderDayKey(QDateTime::fromMSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count()));
        core_module::app_log::info(QStringLiteral("结算步骤 计数器 ") + QString::fromStdString(orderNumber_));
        auto drawn = drawnNumber_.number == orderNumber_ ? drawnNumber_ : data_module::DrawnOrderNumber{};
        auto claiming = checkoutClaimNumber(checkoutStoreId(), options_.deviceNo, day, std::move(drawn));
        const auto claimed = co_await std::move(claiming);
        if (isGone(alive)) co_return false;
        if (claimed) {
            claimedNumber_ = orderNumber_;
            co_return true;
        }
        if (*claimed.failure != data_module::LocalSaveFailure::numberTaken || draw == kDraws) {
            stopCheckout(*claimed.failure);
            co_return false;
        }
        // another sale used the number since this page drew it: this one takes the next
        core_module::app_log::warn(QStringLiteral("结算订单号已被占用 重新取号 ") +
                                   QString::fromStdString(orderNumber_));
        auto drawing = nextLocalOrderNumber();
        const auto next = co_await std::move(drawing);
        if (isGone(alive)) co_return false;
        if (next.isLeft()) {
            stopCheckout(next.left());
            co_return false;
        }
        takeOrderNumber(next.right());
        emitRefresh();
    }
}

// ---- the online payment ----

QCoro::Task<bool> SettlementPayBloc::payOnline(std::vector<PaymentLine> lines) {
    const auto alive = alive_;
    if (collected_) {
        const auto stop = checkoutCollectedStop(lines, *collected_);
        if (stop) refuse(stop->message);
        co_return !stop;
    }
    const auto onlineLine = checkoutOnlineLine(lines);
    if (!onlineLine) co_return true;
    const auto request = checkoutPayOnlineVo(*onlineLine, country_, orderNumber_, parameter_.member());
    if (request.isLeft()) {
        refuse(request.left().message);
        co_return false;
    }
    const auto& method = onlineLine->first;
    const data_module::PayOnlineVo& vo = request.right();
    // an open payment of this sale found at start-up is picked up, never created again; an
    // unreadable record may hide one, so the cashier confirms instead of a new create
    const auto resume = checkoutOnlineResume(online_, method.id, vo.payAmount, recordUnknown_);
    auto started = checkoutStartedPayment(method, vo);
    if (resume && online_) started.paymentId = online_->paymentId;
    auto recording = recordOnlineStart(std::move(started));
    const bool recorded = co_await std::move(recording);
    if (isGone(alive) || !recorded) co_return false;

    const auto onPaymentId = [this, alive](int64_t id) {
        return *alive ? keepPaymentId(id) : checkoutNothing();
    };
    auto paying = checkoutRunOnlinePayment(options_.onlinePayment, vo, resume, onPaymentId);
    auto result = co_await std::move(paying);
    if (isGone(alive)) co_return false;
    auto keeping = keepOnlineOutcome(method, vo.payAmount, std::move(result));
    co_return co_await std::move(keeping);
}

QCoro::Task<bool> SettlementPayBloc::recordOnlineStart(CheckoutOnlinePayment started) {
    const auto alive = alive_;
    // a payment not on the disk was never created: a retry creates it
    const auto before = online_;
    online_ = std::move(started);
    // the payment about to be created is on the disk before its create goes out
    const bool firstRecord = !recordWritten_;
    auto passing = passPointOfNoReturn();
    auto passed = co_await std::move(passing);
    if (isGone(alive)) co_return false;
    if (passed && !firstRecord) {
        auto writing = writeCheckoutRecord("online");
        passed = co_await std::move(writing);
        if (isGone(alive)) co_return false;
    }
    if (!passed) {
        online_ = before;
        stopCheckout(*passed.failure);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> SettlementPayBloc::keepOnlineOutcome(service_module::OpenStorePayment method,
                                                       std::string amount,
                                                       std::optional<OnlinePaymentResult> result) {
    const auto alive = alive_;
    if (checkoutOnlineUnpaid(result)) {
        if (result && std::holds_alternative<OnlinePaymentManualUnPaid>(*result)) {
            failedOnlineLines_.push_back(checkoutFailedOnlineLine(method, amount));
            core_module::app_log::info(QStringLiteral("收银员手动点击支付失败"));
        }
        online_->outcome = CheckoutOnlinePayment::Outcome::unpaid;
        auto writing = writeCheckoutRecord("outcome");
        const auto written = co_await std::move(writing);
        // not kept, the payment stays open on the disk: a restart reads its status again
        if (!isGone(alive) && !written) stopCheckout(*written.failure);
        co_return false;
    }
    const auto collected = checkoutCollected(method, amount, *result);
    collected_ = collected;
    online_->outcome = CheckoutOnlinePayment::Outcome::paid;
    online_->tradeNo = collected.tradeNo;
    online_->paymentIdentifier = collected.paymentIdentifier;
    auto writing = writeCheckoutRecord("outcome");
    const auto written = co_await std::move(writing);
    if (isGone(alive)) co_return false;
    if (!written) {
        // the collected payment is kept here: a retry goes on with it and records it
        stopCheckout(*written.failure);
        co_return false;
    }
    core_module::app_log::info(QStringLiteral("结算在线支付已收款"));
    co_return true;
}

// ---- the order ----

QCoro::Task<std::optional<CheckoutOrderDraft>> SettlementPayBloc::draftOrder() {
    const auto alive = alive_;
    // the order at the server's time
    showLoading(true);
    auto asking = checkoutServerTime();
    const auto serverTime = co_await std::move(asking);
    if (isGone(alive)) co_return std::nullopt;
    if (!serverTime) showLoading(false);
    auto built = buildOrder(serverTime);
    if (built.isLeft()) throw built.left();
    // the cashier's shift
    auto attaching = checkoutAttachShift(std::move(built.right()));
    auto order = co_await std::move(attaching);
    if (isGone(alive)) co_return std::nullopt;
    order = checkoutWithOnlinePayments(std::move(order), collected_, failedOnlineLines_);
    // whether the sale must respect the stock
    showLoading(true);
    const auto goods = checkoutGoodsRepository();
    auto checking = goods->needsStockCheck();
    const bool verification = co_await std::move(checking);
    if (isGone(alive)) co_return std::nullopt;
    co_return CheckoutOrderDraft{
        .order = std::move(order), .serverTime = serverTime, .verification = verification};
}

QCoro::Task<> SettlementPayBloc::commitOrder(CheckoutOrderDraft draft) {
    const auto alive = alive_;
    const auto& balance = parameter_.retailBalanceParameter();
    const auto& presale = parameter_.presaleParameter();
    // sent at once or stored
    const bool sendNow = draft.verification || (canDeductPoints_ && aggregate_->usedPoints() > 0) ||
                         presale.has_value() || balance.has_value() || state().selectedCoupon.has_value();
    const bool subsequent = balance.has_value() || (presale && presale->orderId());
    auto passing = passPointOfNoReturn();
    const auto passed = co_await std::move(passing);
    if (isGone(alive)) co_return;
    if (!passed) {
        stopCheckout(*passed.failure);
        co_return;
    }
    if (sendNow) {
        auto pushing = checkoutPushCustomer(std::move(draft.order));
        auto pushed = co_await std::move(pushing);
        if (isGone(alive)) co_return;
        if (pushed.isLeft()) {
            showLoading(false);
            toast(checkoutRequestFailureText(pushed.left(), draft.verification));
            co_return;
        }
        draft.order = std::move(pushed.right());
        if (draft.verification && draft.order.form) draft.order.form->validInventory = 1;
    }
    // one request id per payment on an existing order, kept in the record: a retry is booked once
    if (subsequent && !subsequentRequestId_) {
        auto asking = keepSubsequentRequestId(draft.verification);
        const bool kept = co_await std::move(asking);
        if (isGone(alive) || !kept) co_return;
    }
    // the body is on the disk before it goes anywhere: a restart delivers exactly it again
    auto committed = committedRecord(draft.order, subsequent, sendNow);
    auto writing = writeRecord(committed, "sending");
    const auto written = co_await std::move(writing);
    if (isGone(alive)) co_return;
    if (!written) {
        stopCheckout(*written.failure);
        co_return;
    }
    committed_ = committed;
    core_module::app_log::info(QStringLiteral("结算订单已提交 ") + QString::fromStdString(recordKey_));
    auto delivering = deliverCommitted(std::move(committed), std::move(draft.serverTime));
    co_await std::move(delivering);
}

QCoro::Task<bool> SettlementPayBloc::keepSubsequentRequestId(bool verification) {
    const auto alive = alive_;
    const auto api = DI::get<zq_http_kit::ApiService>();
    auto asking = subsequentPaymentRequestId(*api);
    const auto requestId = co_await std::move(asking);
    if (isGone(alive)) co_return false;
    if (requestId.isLeft() || !requestId.right()) {
        showLoading(false);
        toast(requestId.isLeft() ? checkoutRequestFailureText(requestId.left(), verification)
                                 : checkoutOfflineText(verification));
        co_return false;
    }
    subsequentRequestId_ = *requestId.right();
    auto writing = writeCheckoutRecord("request id");
    const auto written = co_await std::move(writing);
    if (isGone(alive)) co_return false;
    if (!written) {
        stopCheckout(*written.failure);
        co_return false;
    }
    co_return true;
}

CheckoutRecord SettlementPayBloc::committedRecord(const data_module::OrdersVo& order, bool subsequent,
                                                  bool sendNow) const {
    const SettlementAggregate& a = *aggregate_;
    const bool balance = parameter_.retailBalanceParameter().has_value();
    const bool partial = paymentMode_ == data_module::RetailPaymentMode::partiallyPaid;
    std::optional<std::string> change;
    if (subsequent && !(balance && partial)) {
        const auto* giving = std::get_if<data_module::PaymentChange>(&a.paymentResult());
        change = giving ? giving->amount : std::string("0");
    }
    const auto delivery = subsequent ? CheckoutRecord::Delivery::subsequent
                          : sendNow  ? CheckoutRecord::Delivery::send
                                     : CheckoutRecord::Delivery::store;
    return checkoutCommittedRecord(currentCheckoutRecord(), delivery, order, std::move(change),
                                   balance || partial ? a.paidAmount() : a.payableAmount());
}

// ---- the delivery ----

QCoro::Task<> SettlementPayBloc::uncommit() {
    committed_.reset();
    auto writing = writeCheckoutRecord("paying");
    const auto written = co_await std::move(writing);
    // a record still holding the body delivers it once more after a restart and is refused again
    (void)written;
}

QCoro::Task<> SettlementPayBloc::deliverCommitted(CheckoutRecord record,
                                                  std::optional<std::string> serverTime) {
    const auto alive = alive_;
    data_module::OrdersVo order = checkoutCommittedOrder(record);
    checkoutRestoreShownLines(order, parameter_.items());
    showLoading(true);
    const bool stored = record.delivery == CheckoutRecord::Delivery::store;
    if (stored) {
        auto storing = deliverStored(order);
        const bool done = co_await std::move(storing);
        if (isGone(alive) || !done) co_return;
    } else {
        auto sending = deliverSent(record, std::move(order));
        auto sent = co_await std::move(sending);
        if (isGone(alive) || !sent) co_return;
        order = std::move(*sent);
    }
    core_module::app_log::info(QStringLiteral("结算订单已送达 ") + QString::fromStdString(recordKey_));

    // the sale exists now: a kill from here on shows it, never sells the cart again. A stored order
    // is kept as it was committed, a sent one as the server booked it.
    std::string deliveredOrder = stored ? *record.order : order.toJson().dump();
    record.receipt = CheckoutReceiptFields::of(order);
    auto recording = recordSent(record, std::move(deliveredOrder));
    const bool recorded = co_await std::move(recording);
    if (isGone(alive) || !recorded) co_return;

    // serial numbers leave the stock only once the sale is stored or sent
    if (!parameter_.retailBalanceParameter()) {
        auto items = parameter_.items();
        auto marking = checkoutMarkSerialsSold(std::move(items), checkoutStoreId());
        co_await std::move(marking);
        if (isGone(alive)) co_return;
    }
    auto finishing = finishCheckout(std::move(record), std::move(order), std::move(serverTime));
    co_await std::move(finishing);
}

QCoro::Task<bool> SettlementPayBloc::deliverStored(data_module::OrdersVo order) {
    const auto alive = alive_;
    // stored for the order upload; go on only when the row was written
    auto inserting = checkoutStoreOrder(std::move(order), checkoutStoreId());
    const auto stored = co_await std::move(inserting);
    if (isGone(alive)) co_return false;
    if (stored) {
        auto waking = checkoutWakeOrderUpload();
        co_await std::move(waking);
        co_return !isGone(alive);
    }
    // nothing was written: the sale may be changed and tried again
    auto back = uncommit();
    co_await std::move(back);
    if (isGone(alive)) co_return false;
    if (*stored.failure == data_module::LocalSaveFailure::numberTaken) {
        // another sale holds the number: this one draws a new one at its next try
        auto drawing = nextLocalOrderNumber();
        const auto drawn = co_await std::move(drawing);
        if (isGone(alive)) co_return false;
        takeOrderNumber(drawn.isRight() ? drawn.right() : data_module::DrawnOrderNumber{});
        recordWritten_ = false;
    }
    if (*stored.failure == data_module::LocalSaveFailure::other) {
        showLoading(false);
        toast(pos_module::PosTexts::current().insertion_failed());
    } else {
        stopCheckout(*stored.failure);
    }
    co_return false;
}

QCoro::Task<std::optional<data_module::OrdersVo>> SettlementPayBloc::deliverSent(
    CheckoutRecord record, data_module::OrdersVo order) {
    const auto alive = alive_;
    const auto& balance = parameter_.retailBalanceParameter();
    const auto& presale = parameter_.presaleParameter();
    const int64_t existingOrderId = balance   ? balance->orderId()
                                    : presale ? presale->orderId().value_or(0)
                                              : 0;
    const bool verification = order.form && order.form->validInventory == 1;
    auto sending = checkoutSendOrder(std::move(record), order, existingOrderId, !balance.has_value());
    const auto sent = co_await std::move(sending);
    if (isGone(alive)) co_return std::nullopt;
    if (sent.isLeft()) {
        showLoading(false);
        if (sent.left().transport) {
            // it may have been booked: the same body goes again, under the same request id
            toast(checkoutOfflineText(verification));
            co_return std::nullopt;
        }
        // refused, so not booked: the sale may be changed and tried again
        const QString message = QString::fromStdString(sent.left().message);
        auto back = uncommit();
        co_await std::move(back);
        if (isGone(alive)) co_return std::nullopt;
        toast(message);
        co_return std::nullopt;
    }
    co_return checkoutWithServerCopy(std::move(order), sent.right(), parameter_.retailBalanceParameter());
}

QCoro::Task<bool> SettlementPayBloc::recordSent(CheckoutRecord record, std::string order) {
    const auto alive = alive_;
    record.stage = CheckoutRecord::Stage::sent;
    record.order = std::move(order);
    auto writing = writeRecord(std::move(record), "sent");
    const auto written = co_await std::move(writing);
    if (isGone(alive)) co_return false;
    if (!written) {
        // the body stays committed: the retry delivers it again and it is booked once
        stopCheckout(*written.failure);
        co_return false;
    }
    recordedDone_ = true;
    committed_.reset();
    core_module::app_log::info(QStringLiteral("结算订单已保存 ") + QString::fromStdString(recordKey_));
    co_return true;
}

QCoro::Task<> SettlementPayBloc::finishCheckout(CheckoutRecord record, data_module::OrdersVo order,
                                                std::optional<std::string> serverTime) {
    const auto alive = alive_;
    const bool balance = parameter_.retailBalanceParameter().has_value();
    const auto& presale = parameter_.presaleParameter();
    const bool existingOrder = (presale && !presale->isDepositPayment()) || balance;
    // the shift hears of the sale; the cart goes
    core_module::EventHub::fire(RefreshShiftHandoverEvent{});
    showLoading(false);
    std::optional<int64_t> cartId;
    if (!balance) cartId = parameter_.cartId();
    auto removing = checkoutRemoveCart(cartId, std::move(serverTime));
    const bool cartGone = co_await std::move(removing);
    if (isGone(alive)) co_return;

    // the failed online payments stay in the order sent or stored, not on the result page
    order = checkoutShownOrder(std::move(order));
    // the lists of an existing order are refreshed; the result replaces the settlement
    if (existingOrder) {
        core_module::EventHub::fire(RefreshOrderListEvent{});
        core_module::EventHub::fire(RefreshRefundListEvent{});
    }
    // the record is finished once the result is shown, even when the page goes with it
    const auto store = recordStore_;
    const std::string key = recordKey_;
    const int64_t storeId = checkoutStoreId();
    replaceWithResult(std::make_shared<PaymentPaySource>(record.paidAmount, std::move(order)));
    core_module::app_log::info(QStringLiteral("结算结果已显示 ") + QString::fromStdString(key));
    auto finishing = finishShownSale(store, storeId, key, std::move(record), cartGone);
    co_await std::move(finishing);
}

}  // namespace pos_module
