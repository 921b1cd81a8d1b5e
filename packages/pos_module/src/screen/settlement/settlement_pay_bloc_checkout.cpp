// The checkout of the settlement: the checks, the online payment, the order sent or stored, and the
// checkout record that carries a sale across a killed process.

#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "data_module/src/api/upload_api.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/entity/member_edit_vo.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/payment_result_entity.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/helper/order_number.h"
#include "data_module/src/helper/pricing_arithmetic.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/api/checkout_api.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cell/open_store_payment.h"
#include "pos_module/src/screen/online_payment/page/online_payment_page.h"
#include "pos_module/src/screen/payment_result/payment_data_source.h"
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"
#include "pos_module/src/screen/settlement/checkout_recovery.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QStringList>

#include <execinfo.h>

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace pos_module {

namespace {

using core_module::DI;
using data_module::SettlementAggregate;
using data_module::SettlementVo;

constexpr int64_t kCheckoutFailedConfirmStatus = 401;
constexpr int64_t kCheckoutManualPaidConfirmStatus = 301;

int64_t checkoutStoreId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->storeId() : 0;
}

int64_t checkoutUserId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->userId() : 0;
}

std::string checkoutCompanyId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->companyId() : std::string();
}

std::shared_ptr<GoodsRepository> checkoutGoodsRepository() {
    if (auto registered = DI::tryGet<GoodsRepository>()) return registered;
    return std::make_shared<GoodsRepository>();
}

std::shared_ptr<OrderRepository> checkoutOrderRepository() {
    if (auto registered = DI::tryGet<OrderRepository>()) return registered;
    return std::make_shared<OrderRepository>(DI::get<zq_http_kit::ApiService>());
}

QString checkoutMoney(const std::string& amount) {
    core_module::MoneyFormatter::Options options;
    options.decimalDigits = config_module::Config::symbol().decimalDigits;
    return core_module::MoneyFormatter::format(std::optional<std::string_view>(amount), options);
}

QString checkoutFill(QString text, const QString& value) {
    return text.replace(QStringLiteral("%s"), value);
}

bool checkoutIsPesapalTerminal(const service_module::OpenStorePayment& method) {
    pos_module::OpenStorePayment cell;
    cell.name = method.name;
    cell.paymentType = static_cast<int>(method.paymentType);
    cell.platformName = method.platformName;
    return cell.isPesapalTerminal();
}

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

QString checkoutOfflineText(bool verification) {
    return verification ? core_module::S::current().mandatory_inventory_verification_offline_order_tip()
                        : core_module::S::current().no_network_please_try_again_later();
}

QString checkoutFailureText(data_module::LocalSaveFailure failure) {
    const auto s = core_module::S::current();
    switch (failure) {
        case data_module::LocalSaveFailure::diskFull:
            return s.checkout_disk_full();
        case data_module::LocalSaveFailure::databaseBusy:
            return s.checkout_database_busy();
        case data_module::LocalSaveFailure::numberTaken:
            return s.checkout_number_taken();
        case data_module::LocalSaveFailure::other:
            break;
    }
    return s.checkout_not_saved();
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

// The first online line with an amount, the one an online payment is made for.
std::optional<SettlementAggregate::Payment> checkoutOnlineLine(
    const std::vector<SettlementAggregate::Payment>& lines) {
    for (const auto& line : lines)
        if (line.first.paymentType == 1 && data_module::isPositiveAmount(line.second)) return line;
    return std::nullopt;
}

// Whether the lines still hold the online payment the customer has paid.
bool checkoutHoldsCollected(const std::vector<SettlementAggregate::Payment>& lines,
                            const CollectedOnlinePayment& collected) {
    const auto online = checkoutOnlineLine(lines);
    return online && online->first.id == collected.methodId &&
           data_module::compareAmounts(online->second, collected.amount) == 0;
}

QCoro::Task<> checkoutNothing() {
    co_return;
}

QCoro::Task<CheckoutStepResult> checkoutAdvanceCounter(int64_t storeId, std::string deviceNo,
                                                       std::string day) {
    auto advancing = OrderRepository::incrementOrderSequence(storeId, std::move(deviceNo), std::move(day));
    const auto failure = co_await std::move(advancing);
    co_return CheckoutStepResult{failure};
}

QCoro::Task<CheckoutStepResult> checkoutInsertOrder(data_module::OrdersVo order, int64_t storeId) {
    auto inserting = OrderRepository::insertOrder(std::move(order), storeId);
    const auto failure = co_await std::move(inserting);
    co_return CheckoutStepResult{failure};
}

std::vector<std::string> checkoutSerials(const std::vector<data_module::SkuItem>& items) {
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

}  // namespace

// ---- the guard ----

void SettlementPayBloc::checkout(const SettlementPayCheckout&) {
    if (checkingOut_ || recordedDone_) return;
    checkingOut_ = true;
    auto running = runCheckoutGuarded();
    (void)running;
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
        if (!isClosed()) toast(core_module::S::current().failed());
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
    // the number is used up before the record keeps it: a kill can only skip a number, never give
    // it to a second sale
    if (!parameter_.retailBalanceParameter()) {
        // the day the number was drawn on, by the same clock
        const std::string day = data_module::orderDayKey(QDateTime::fromMSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count()));
        core_module::app_log::info(QStringLiteral("结算步骤 计数器 ") + QString::fromStdString(orderNumber_));
        auto advancing = checkoutAdvanceCounter(checkoutStoreId(), options_.deviceNo, day);
        const auto advanced = co_await std::move(advancing);
        if (isGone(alive) || !advanced) co_return advanced;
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
    service_module::OpenStorePayment method;
    method.id = online_->methodId;
    method.name = QString::fromStdString(online_->methodName);
    method.paymentType = online_->paymentType;
    method.accountType = online_->accountType;
    method.valueVal = online_->valueVal;
    method.platformId = online_->platformId;
    if (online_->platformName) method.platformName = QString::fromStdString(*online_->platformName);
    method.customerNumber = QString::fromStdString(online_->customerNumber);
    method.countryCode = QString::fromStdString(online_->countryCode);
    aggregate_->setPaymentAmount(method, online_->amount);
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
        toast(core_module::S::current().checkout_cannot_void());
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
        orderNumber_ = drawn.isRight() ? drawn.right() : std::string();
    }
    co_return true;
}

// ---- the run ----

QCoro::Task<> SettlementPayBloc::runCheckout() {
    const auto alive = alive_;
    const auto s = core_module::S::current();
    SettlementAggregate& a = *aggregate_;

    // confirmed before: what was committed goes again, whatever else the page shows now
    if (committed_) {
        if (collected_ && !checkoutHoldsCollected(a.payments(), *collected_)) {
            toast(checkoutFill(s.online_payment_already_collected(), checkoutMoney(collected_->amount)));
            co_return;
        }
        auto record = *committed_;
        auto delivering = deliverCommitted(std::move(record), std::nullopt);
        co_await std::move(delivering);
        co_return;
    }

    // the applied coupon must still hold
    if (const auto coupon = state().selectedCoupon) {
        if (!connected_) {
            toast(s.no_network_please_try_again_later());
            co_return;
        }
        ApplyCouponOptions recheck;
        recheck.requestedCouponId = coupon->couponId;
        recheck.showError = true;
        auto applying = applyCoupon(recheck);
        const bool holds = co_await std::move(applying);
        if (isGone(alive) || !holds) co_return;
    }

    // a customer where the company requires one
    {
        const auto goods = checkoutGoodsRepository();
        auto asking = goods->isCustomerRequired(checkoutCompanyId());
        const bool required = co_await std::move(asking);
        if (isGone(alive)) co_return;
        const auto& member = parameter_.member();
        if (required && (!member || member->name.empty())) {
            toast(s.please_select_a_customer());
            co_return;
        }
    }

    // the payment mode against the lines
    if (paymentMode_ == data_module::RetailPaymentMode::partiallyPaid &&
        !std::holds_alternative<data_module::PaymentRemaining>(a.paymentResult())) {
        paymentMode_ = data_module::RetailPaymentMode::paid;
        a.setRetailPaymentMode(paymentMode_);
    }
    if (retailPaymentValidation(paymentMode_, a.paymentResult()) ==
        RetailPaymentValidation::fullPaymentRequired) {
        toast(checkoutFill(s.payment_method_amount_tip(), checkoutMoney(a.payableAmount())));
        co_return;
    }

    // the tax data of every line
    {
        auto probe = buildOrder(std::nullopt);
        if (probe.isLeft()) {
            if (probe.left().kind() == data_module::PricingFailure::Kind::taxContractSyncRequired) {
                toast(s.tax_contract_sync_required());
                co_return;
            }
            throw probe.left();
        }
    }

    // change only through a method that gives it
    const auto lines = a.payments();
    const bool givesChange =
        std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.first.valueVal == 1; });
    if (paymentMode_ == data_module::RetailPaymentMode::paid && !givesChange &&
        std::holds_alternative<data_module::PaymentChange>(a.paymentResult())) {
        toast(checkoutFill(s.payment_method_amount_tip(), checkoutMoney(a.payableAmount())));
        co_return;
    }

    // a sale whose number could not be drawn draws again: it never goes out without one
    if (orderNumber_.empty()) {
        auto drawing = nextLocalOrderNumber();
        const auto drawn = co_await std::move(drawing);
        if (isGone(alive)) co_return;
        if (drawn.isLeft()) {
            stopCheckout(drawn.left());
            co_return;
        }
        orderNumber_ = drawn.right();
    }

    // the online payment
    const auto onlineLine = checkoutOnlineLine(lines);
    if (collected_) {
        if (!checkoutHoldsCollected(lines, *collected_)) {
            toast(checkoutFill(s.online_payment_already_collected(), checkoutMoney(collected_->amount)));
            co_return;
        }
    } else if (onlineLine) {
        const auto& method = onlineLine->first;
        const bool terminal = checkoutIsPesapalTerminal(method);
        if (!terminal) {
            if (!country_) {
                toast(s.please_select_country());
                co_return;
            }
            if (method.customerNumber.value_or(QString()).isEmpty()) {
                toast(checkoutFill(s.please_enter_the_customer_number(), method.name));
                co_return;
            }
        }
        data_module::PayOnlineVo vo;
        vo.retailerId = checkoutStoreId();
        vo.businessNumber = orderNumber_;
        if (const auto& member = parameter_.member()) vo.customerId = member->id;
        vo.payTypeId = method.platformId;
        if (method.platformName) vo.payTypeValue = method.platformName->toStdString();
        vo.payTypeChannelId = method.id;
        vo.payTypeChannelValue = method.name.toStdString();
        vo.payAccountType = method.accountType;
        QString mobileCode = terminal || !country_ ? QString() : country_->mobileCode;
        vo.mobileCode = mobileCode.remove(QLatin1Char('+')).toStdString();
        vo.payAccount = terminal ? std::string() : method.customerNumber.value_or(QString()).toStdString();
        vo.payAmount = onlineLine->second.empty() ? std::string("0") : onlineLine->second;

        // an open payment of this sale found at start-up is picked up, never created again; an
        // unreadable record may hide one, so the cashier confirms instead of a new create
        std::optional<OnlinePaymentResume> resume;
        if (online_ && online_->outcome == CheckoutOnlinePayment::Outcome::open &&
            online_->methodId == method.id &&
            data_module::compareAmounts(online_->amount, vo.payAmount) == 0) {
            if (online_->paymentId) {
                resume = OnlinePaymentKnownId{*online_->paymentId};
            } else {
                resume = OnlinePaymentCreatedIdUnknown{};
            }
        } else if (recordUnknown_) {
            resume = OnlinePaymentCreatedIdUnknown{};
        }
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
        if (resume && online_) started.paymentId = online_->paymentId;
        // a payment not on the disk was never created: a retry creates it
        const auto before = online_;
        online_ = started;

        // the payment about to be created is on the disk before its create goes out
        const bool firstRecord = !recordWritten_;
        auto passing = passPointOfNoReturn();
        const auto passed = co_await std::move(passing);
        if (isGone(alive)) co_return;
        if (!passed) {
            online_ = before;
            stopCheckout(*passed.failure);
            co_return;
        }
        if (!firstRecord) {
            auto writing = writeCheckoutRecord("online");
            const auto written = co_await std::move(writing);
            if (isGone(alive)) co_return;
            if (!written) {
                online_ = before;
                stopCheckout(*written.failure);
                co_return;
            }
        }

        const auto onPaymentId = [this, alive](int64_t id) {
            return *alive ? keepPaymentId(id) : checkoutNothing();
        };
        std::optional<OnlinePaymentResult> result;
        if (options_.onlinePayment) {
            auto paying = options_.onlinePayment(vo, resume, onPaymentId);
            result = co_await std::move(paying);
        } else {
            OnlinePaymentBloc::Params params;
            params.resume = resume;
            params.onPaymentId = onPaymentId;
            auto paying = showOnlinePaymentDialog(vo, params);
            result = co_await std::move(paying);
        }
        if (isGone(alive)) co_return;
        if (!result || std::holds_alternative<OnlinePaymentFailed>(*result) ||
            std::holds_alternative<OnlinePaymentManualUnPaid>(*result)) {
            if (result && std::holds_alternative<OnlinePaymentManualUnPaid>(*result)) {
                SettlementVo failed;
                failed.paymentType = method.platformId;
                failed.channelType = method.id;
                failed.paymentTypeDesc = method.name.toStdString();
                failed.amount = vo.payAmount;
                failed.confirmStatus = kCheckoutFailedConfirmStatus;
                failedOnlineLines_.push_back(std::move(failed));
                core_module::app_log::info(QStringLiteral("收银员手动点击支付失败"));
            }
            online_->outcome = CheckoutOnlinePayment::Outcome::unpaid;
            auto writing = writeCheckoutRecord("outcome");
            const auto written = co_await std::move(writing);
            // not kept, the payment stays open on the disk: a restart reads its status again
            if (!isGone(alive) && !written) stopCheckout(*written.failure);
            co_return;
        }
        CollectedOnlinePayment collected{.methodId = method.id, .amount = vo.payAmount};
        if (const auto* manual = std::get_if<OnlinePaymentManualPaid>(&*result)) {
            collected.tradeNo = manual->tradeNo;
            core_module::app_log::info(QStringLiteral("收银员手动点击已收款，并输入交易号 ") +
                                       QString::fromStdString(manual->tradeNo));
        } else if (const auto* paid = std::get_if<OnlinePaymentSuccessful>(&*result)) {
            collected.paymentIdentifier = paid->paymentIdentifier;
        }
        collected_ = collected;
        online_->outcome = CheckoutOnlinePayment::Outcome::paid;
        online_->tradeNo = collected.tradeNo;
        online_->paymentIdentifier = collected.paymentIdentifier;
        auto writing = writeCheckoutRecord("outcome");
        const auto written = co_await std::move(writing);
        if (isGone(alive)) co_return;
        if (!written) {
            // the collected payment is kept here: a retry goes on with it and records it
            stopCheckout(*written.failure);
            co_return;
        }
        core_module::app_log::info(QStringLiteral("结算在线支付已收款"));
    }

    // the order at the server's time
    showLoading(true);
    std::optional<std::string> serverTime;
    {
        const auto api = DI::get<zq_http_kit::ApiService>();
        auto asking = getServerTime(*api);
        const auto answer = co_await std::move(asking);
        if (isGone(alive)) co_return;
        core_module::app_log::info(QStringLiteral("结算服务器时间 ") +
                                   (answer.isRight() ? QStringLiteral("成功") : QStringLiteral("失败")));
        if (answer.isRight() && answer.right() && !answer.right()->empty()) {
            serverTime = *answer.right();
        } else {
            showLoading(false);
        }
    }
    auto built = buildOrder(serverTime);
    if (built.isLeft()) throw built.left();
    data_module::OrdersVo order = std::move(built.right());

    // the cashier's shift
    {
        const auto orders = checkoutOrderRepository();
        auto attaching = orders->attachCurrentShift(std::move(order), checkoutStoreId(), checkoutUserId());
        order = co_await std::move(attaching);
        if (isGone(alive)) co_return;
    }

    // the online payment on the order
    if (collected_ && order.form) {
        auto& form = *order.form;
        if (collected_->tradeNo) {
            if (order.settlementList) {
                for (auto& line : *order.settlementList)
                    if (line.channelType == collected_->methodId)
                        line.confirmStatus = kCheckoutManualPaidConfirmStatus;
            }
            const std::string recorded = s.cashier_recorded_no().toStdString() + ":" + *collected_->tradeNo;
            const std::string note = form.data.value_or(std::string());
            form.data = note.empty() ? recorded : note + " \n" + recorded;
        }
        if (collected_->paymentIdentifier)
            form.paymentIdentifier = std::vector<std::string>{*collected_->paymentIdentifier};
    }
    if (!failedOnlineLines_.empty()) {
        if (!order.settlementList) order.settlementList.emplace();
        for (const auto& line : failedOnlineLines_) order.settlementList->push_back(line);
    }

    // whether the sale must respect the stock
    showLoading(true);
    bool verification = false;
    {
        const auto goods = checkoutGoodsRepository();
        auto asking = goods->needsStockCheck();
        verification = co_await std::move(asking);
        if (isGone(alive)) co_return;
    }
    const auto& balance = parameter_.retailBalanceParameter();
    const auto& presale = parameter_.presaleParameter();

    // sent at once or stored
    const bool sendNow = verification || (canDeductPoints_ && a.usedPoints() > 0) || presale.has_value() ||
                         balance.has_value() || state().selectedCoupon.has_value();
    const bool subsequent = balance.has_value() || (presale && presale->orderId());

    {
        auto passing = passPointOfNoReturn();
        const auto passed = co_await std::move(passing);
        if (isGone(alive)) co_return;
        if (!passed) {
            stopCheckout(*passed.failure);
            co_return;
        }
    }

    const auto api = DI::get<zq_http_kit::ApiService>();
    // a customer created at this counter goes to the server first
    if (sendNow && order.form && order.form->customer && !order.form->customer->id &&
        order.form->customer->dbID) {
        const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
        std::optional<data_module::MemberEntity> local;
        if (worker) {
            data_module::MemberSelectByIDMessage select;
            select.id = *order.form->customer->dbID;
            auto reading = worker->sendMessage<std::optional<data_module::MemberEntity>>(std::move(select));
            const auto read = co_await std::move(reading);
            if (isGone(alive)) co_return;
            if (read.isRight() && read.right()) local = *read.right();
        }
        std::optional<int64_t> serverId = local ? local->id : std::nullopt;
        if (local && !serverId) {
            auto pushing = data_module::pushMember(*api, data_module::MemberEditVo::fromMember(*local));
            const auto pushed = co_await std::move(pushing);
            if (isGone(alive)) co_return;
            if (pushed.isLeft() || !pushed.right() || !pushed.right()->id) {
                showLoading(false);
                const bool business = pushed.isLeft() && !pushed.left().transport;
                toast(business ? QString::fromStdString(pushed.left().message)
                               : checkoutOfflineText(verification));
                co_return;
            }
            serverId = pushed.right()->id;
            data_module::MemberModifyMessage modify;
            modify.id = *order.form->customer->dbID;
            modify.values = data_module::JsonMap(nlohmann::ordered_json{
                {"publish_status", 1},
                {"member_id", *serverId},
                {"number", pushed.right()->number ? nlohmann::ordered_json(*pushed.right()->number)
                                                  : nlohmann::ordered_json(nullptr)}});
            if (worker) {
                auto modifying = worker->sendMessage<int64_t>(std::move(modify));
                co_await std::move(modifying);
                if (isGone(alive)) co_return;
            }
        }
        if (serverId) {
            order.form->customerId = serverId;
            order.form->customer->id = serverId;
        }
    }
    if (sendNow && verification && order.form) order.form->validInventory = 1;

    // one request id per payment on an existing order, kept in the record: a retry is booked once
    if (subsequent && !subsequentRequestId_) {
        auto asking = subsequentPaymentRequestId(*api);
        const auto requestId = co_await std::move(asking);
        if (isGone(alive)) co_return;
        if (requestId.isLeft() || !requestId.right()) {
            showLoading(false);
            const bool business = requestId.isLeft() && !requestId.left().transport;
            toast(business ? QString::fromStdString(requestId.left().message)
                           : checkoutOfflineText(verification));
            co_return;
        }
        subsequentRequestId_ = *requestId.right();
        auto writing = writeCheckoutRecord("request id");
        const auto written = co_await std::move(writing);
        if (isGone(alive)) co_return;
        if (!written) {
            stopCheckout(*written.failure);
            co_return;
        }
    }

    // the body is on the disk before it goes anywhere: a restart delivers exactly it again
    CheckoutRecord committed = currentCheckoutRecord();
    committed.stage = CheckoutRecord::Stage::sending;
    committed.delivery = subsequent ? CheckoutRecord::Delivery::subsequent
                         : sendNow  ? CheckoutRecord::Delivery::send
                                    : CheckoutRecord::Delivery::store;
    committed.order = order.toJson().dump();
    if (subsequent && !(balance && paymentMode_ == data_module::RetailPaymentMode::partiallyPaid)) {
        const auto* giving = std::get_if<data_module::PaymentChange>(&a.paymentResult());
        committed.change = giving ? giving->amount : std::string("0");
    }
    committed.paidAmount = balance || paymentMode_ == data_module::RetailPaymentMode::partiallyPaid
                               ? a.paidAmount()
                               : a.payableAmount();
    {
        auto writing = writeRecord(committed, "sending");
        const auto written = co_await std::move(writing);
        if (isGone(alive)) co_return;
        if (!written) {
            stopCheckout(*written.failure);
            co_return;
        }
    }
    committed_ = committed;
    core_module::app_log::info(QStringLiteral("结算订单已提交 ") + QString::fromStdString(recordKey_));
    auto delivering = deliverCommitted(std::move(committed), serverTime);
    co_await std::move(delivering);
}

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
    const auto& balance = parameter_.retailBalanceParameter();
    const auto& presale = parameter_.presaleParameter();
    auto read = data_module::OrdersVo::fromJson(nlohmann::ordered_json::parse(*record.order, nullptr, false));
    if (read.isLeft()) throw std::runtime_error("the committed order cannot be read");
    data_module::OrdersVo order = std::move(read.right());
    const bool verification = order.form && order.form->validInventory == 1;
    const std::string number = order.form && order.form->number ? *order.form->number : std::string();
    showLoading(true);

    if (record.delivery == CheckoutRecord::Delivery::store) {
        // stored for the order upload; go on only when the row was written
        core_module::app_log::info(QStringLiteral("结算步骤 入库 ") + QString::fromStdString(number));
        auto inserting = checkoutInsertOrder(order, checkoutStoreId());
        const auto stored = co_await std::move(inserting);
        if (isGone(alive)) co_return;
        if (!stored) {
            // nothing was written: the sale may be changed and tried again
            auto back = uncommit();
            co_await std::move(back);
            if (isGone(alive)) co_return;
            if (*stored.failure == data_module::LocalSaveFailure::numberTaken) {
                // another sale holds the number: this one draws a new one at its next try
                auto drawing = nextLocalOrderNumber();
                const auto drawn = co_await std::move(drawing);
                if (isGone(alive)) co_return;
                orderNumber_ = drawn.isRight() ? drawn.right() : std::string();
                recordWritten_ = false;
            }
            if (*stored.failure == data_module::LocalSaveFailure::other) {
                showLoading(false);
                toast(core_module::S::current().insertion_failed());
            } else {
                stopCheckout(*stored.failure);
            }
            co_return;
        }
        if (const auto worker = DI::tryGet<data_module::AbsSyncWorker>()) {
            data_module::SyncDataMessageByTypeMessage wake;
            wake.workerType = "UploadOrderWorker";
            auto waking = worker->sendMessage<data_module::JsonValue>(std::move(wake));
            co_await std::move(waking);
            if (isGone(alive)) co_return;
        }
    } else {
        const auto api = DI::get<zq_http_kit::ApiService>();
        core_module::app_log::info(QStringLiteral("发起在线下单： 订单号: ") +
                                   QString::fromStdString(number) + QStringLiteral(" meta ") +
                                   QString::fromStdString(order.toJson().dump()));
        std::optional<CheckoutApiResult<data_module::PaymentResultEntity>> sending;
        if (record.delivery == CheckoutRecord::Delivery::subsequent) {
            SubsequentPaymentVo payment;
            payment.orderId = balance ? balance->orderId() : presale ? presale->orderId().value_or(0) : 0;
            payment.settlementList = order.settlementList.value_or(std::vector<SettlementVo>{});
            payment.changeAmount = record.change;
            if (!balance && order.posInfoList) {
                for (const auto& line : *order.posInfoList) {
                    if (!line.serial || line.serial->empty()) continue;
                    payment.serialList.emplace_back(line.id.value_or(0), *line.serial);
                }
            }
            const std::string requestId = record.subsequentRequestId.value_or(std::string());
            auto paying = subsequentPayment(*api, std::move(payment), requestId);
            sending = co_await std::move(paying);
        } else {
            auto body = order.toJson();
            auto saving = saveSettledOrder(*api, std::move(body));
            sending = co_await std::move(saving);
        }
        if (isGone(alive)) co_return;
        const auto& sent = *sending;
        core_module::app_log::info(QStringLiteral("在线订单结果响应：") +
                                   (sent.isLeft() ? QStringLiteral("失败") : QStringLiteral("成功")) +
                                   QStringLiteral(" 订单号: ") + QString::fromStdString(number) +
                                   QStringLiteral(" "));
        if (sent.isLeft()) {
            showLoading(false);
            if (sent.left().transport) {
                // it may have been booked: the same body goes again, under the same request id
                toast(checkoutOfflineText(verification));
                co_return;
            }
            // refused, so not booked: the sale may be changed and tried again
            const QString message = QString::fromStdString(sent.left().message);
            auto back = uncommit();
            co_await std::move(back);
            if (isGone(alive)) co_return;
            toast(message);
            co_return;
        }
        // the server's copy
        const auto& answer = sent.right();
        if (balance) {
            int64_t highest = 0;
            for (const auto& earlier : balance->settlements())
                highest = std::max(highest, earlier.paymentStage.value_or(0));
            std::vector<SettlementVo> restaged = balance->settlements();
            const std::optional<std::string> shown = order.form ? order.form->gmtCreateSecStr : std::nullopt;
            for (auto line : order.settlementList.value_or(std::vector<SettlementVo>{})) {
                line.paymentStage = highest + 1;
                if (!line.timeSecStr) line.timeSecStr = shown;
                restaged.push_back(std::move(line));
            }
            order.settlementList = std::move(restaged);
        } else if (answer && answer->settlement && !answer->settlement->empty()) {
            std::vector<SettlementVo> server;
            for (const auto& line : *answer->settlement) {
                const auto full = SettlementVo::fromOrderSettlement(line);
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
            form.id = answer->id;
            if (answer->pointDeductPoints) form.pointDeductPoints = answer->pointDeductPoints;
            if (answer->pointDeductAmount) form.pointDeductAmount = answer->pointDeductAmount;
            if (answer->actual) {
                form.actual = answer->actual;
                form.actualAmount = data_module::pricing::subtractAt(
                    *answer->actual, answer->pointDeductAmount.value_or("0"), 9);
            }
        }
    }
    core_module::app_log::info(QStringLiteral("结算订单已送达 ") + QString::fromStdString(recordKey_));

    // the sale exists now: a kill from here on shows it, never sells the cart again
    {
        CheckoutRecord delivered = record;
        delivered.stage = CheckoutRecord::Stage::sent;
        delivered.order = order.toJson().dump();
        auto writing = writeRecord(std::move(delivered), "sent");
        const auto written = co_await std::move(writing);
        if (isGone(alive)) co_return;
        if (!written) {
            // the body stays committed: the retry delivers it again and it is booked once
            stopCheckout(*written.failure);
            co_return;
        }
        recordedDone_ = true;
        committed_.reset();
        core_module::app_log::info(QStringLiteral("结算订单已保存 ") + QString::fromStdString(recordKey_));
    }

    // serial numbers leave the stock only once the sale is stored or sent
    if (!balance) {
        const auto serials = checkoutSerials(parameter_.items());
        if (!serials.empty()) {
            QStringList joined;
            for (const auto& serial : serials) joined << QString::fromStdString(serial);
            core_module::app_log::info(QStringLiteral("修改序列号出库状态 storeId: ") +
                                       QString::number(checkoutStoreId()) + QStringLiteral(" serials: ") +
                                       joined.join(QLatin1Char(',')));
            const auto goods = checkoutGoodsRepository();
            auto marking = goods->markSerialsSold(serials, checkoutStoreId());
            co_await std::move(marking);
            if (isGone(alive)) co_return;
        }
    }

    // the shift hears of the sale; the cart goes
    core_module::EventHub::fire(RefreshShiftHandoverEvent{});
    showLoading(false);
    const auto carts = DI::tryGet<CartDataManager>();
    if (serverTime && carts) {
        const auto parsed = data_module::parseIsoDateTime(*serverTime);
        carts->setBaseTime(parsed ? *parsed : data_module::localNow());
    }
    bool cartGone = true;
    if (!balance && carts) {
        auto removing = carts->removeCart(parameter_.cartId());
        cartGone = co_await std::move(removing);
        if (isGone(alive)) co_return;
        core_module::app_log::info(QStringLiteral("结算购物车已删除 ") +
                                   (cartGone ? QStringLiteral("成功") : QStringLiteral("失败")));
    }

    // the failed online payments stay in the order sent or stored, not on the result page
    if (order.settlementList)
        std::erase_if(*order.settlementList, [](const SettlementVo& line) {
            return line.confirmStatus == kCheckoutFailedConfirmStatus;
        });

    // the lists of an existing order are refreshed; the result replaces the settlement
    if ((presale && !presale->isDepositPayment()) || balance) {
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
