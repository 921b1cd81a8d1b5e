/*
 * Runs a settlement by turning events into changes of one SettlementAggregate and publishing the
 * state read from it. The constructor registers the handlers and then adds SettlementPayInitial,
 * whose handler creates the aggregate that the others dereference. Handlers change the aggregate
 * or a working field and publish through emitRefresh(), or through emitCouponRefresh() when the
 * coupon's share changes. At start-up a checkout record of an interrupted sale decides whether its
 * numbers are taken over, its result is shown or new numbers are drawn. Coroutines test a shared
 * alive flag after a wait before they touch members again.
 */
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "data_module/src/entity/store_payment_kind.h"
#include "pos_module/src/helper/pos_storage_provider.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/domain/policy/coupon_helper.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/domain/repository/order_number.h"
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/repository/payment_method_repository.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/number_pad_append.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/current_company_country.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "pos_module/src/screen/settlement/checkout_cart_mark.h"
#include "pos_module/src/screen/settlement/checkout_service.h"
#include "pos_module/src/ui/dialog/refusal_alert.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/connection_checker_service.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QDateTime>
#include <QFileInfo>
#include <QObject>

#include <filesystem>

namespace pos_module {

namespace {

using core_module::DI;
using data_module::SettlementAggregate;

int settlementBlocDecimalDigits() {
    return config_module::Config::symbol().decimalDigits;
}

// Carries the totals of an existing credit sale over to the aggregate's own type. An empty result
// tells the aggregate that no such balance is being paid.
std::optional<data_module::RetailCreditSettlementParameter> settlementRetailCredit(
    const std::optional<RetailBalancePaymentParameter>& balance) {
    if (!balance) return std::nullopt;
    data_module::RetailCreditSettlementParameter credit;
    credit.paidAmount = balance->paidAmount();
    credit.balanceDueAmount = balance->balanceDueAmount();
    credit.totalAmount = balance->totalAmount();
    credit.discountAmount = balance->discountAmount();
    credit.promotionDiscountAmount = balance->promotionDiscountAmount();
    credit.taxAmount = balance->taxAmount();
    return credit;
}

// Two types share this name: the page's parameter comes in and the data module's goes out. Only
// the order id and the deposit flag cross over.
std::optional<data_module::PresaleSettlementParameter> settlementPresale(
    const std::optional<PresaleSettlementParameter>& presale) {
    if (!presale) return std::nullopt;
    return data_module::PresaleSettlementParameter{.orderId = presale->orderId(),
                                                   .isDeposit = presale->isDepositPayment()};
}

// A configured number as decimal text ("1.5", "100").
// When the record was last written (its checkout began then or later), read from the file or its
// previous copy; empty when neither is there.
std::string checkoutRecordWrittenAt(const std::filesystem::path& path) {
    // The current file is asked first, so the previous copy counts only when the current one is
    // absent. The text is in local time.
    for (const auto& file : {path, std::filesystem::path(path.string() + ".prev")}) {
        const QFileInfo info(QString::fromStdString(file.string()));
        if (info.exists())
            return info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    }
    return {};
}

// Fixed notation avoids exponents in the text handed to the decimal calculator. The nine decimals
// are kept, so 1.5 reads "1.500000000".
std::string settlementConfigNumber(double value) {
    return QString::number(value, 'f', 9).toStdString();
}

bool settlementIsOpenOrRunning(const std::string& status) {
    return status == "NOT_STARTED" || status == "IN_PROGRESS";
}

}  // namespace

SettlementPayBloc::SettlementPayBloc(SettlementParameter parameter, Options options)
    : BaseBloc(SettlementPayState{}), parameter_(std::move(parameter)), options_(std::move(options)) {
    userOpenService_ = DI::tryGet<service_module::UserOpenService>();
    // Without a registered manager the points configuration keeps its initial value.
    if (auto manager = DI::tryGet<POSRemoteConfigManager>()) pointsConfig_ = manager->pointsConfig();
    connectionChecker_ = options_.connectionChecker ? options_.connectionChecker
                                                    : &zq_http_kit::ConnectionCheckerService::instance();
    // A sale is new when it pays neither a pre-sale nor the balance of an existing credit sale.
    isNewSale_ = !parameter_.presaleParameter() && !parameter_.retailBalanceParameter();
    recordStore_ = std::make_shared<CheckoutRecordStore>(options_.checkoutRecordFolder.empty()
                                                             ? CheckoutRecordStore::defaultFolder()
                                                             : options_.checkoutRecordFolder);

    // The handlers have to be registered before the first event is added at the end of the
    // constructor.
    on<SettlementPayInitial>(&SettlementPayBloc::initial);
    on<SettlementPayment>(&SettlementPayBloc::onPayment);
    on<SettlementDeletePayment>(&SettlementPayBloc::onDeletePayment);
    on<SettlementPayDiscount>(&SettlementPayBloc::onDiscount);
    on<SettlementPayCheckout>(&SettlementPayBloc::checkout);
    on<SettlementPayExempt>(&SettlementPayBloc::onExempt);
    on<SettlementPaymentModeChanged>(&SettlementPayBloc::onPaymentModeChanged);
    on<SettlementChangePayCountry>(&SettlementPayBloc::onChangedCountry);
    on<SettlementPayNetworkDidChanged>(&SettlementPayBloc::onNetworkChanged);
    on<SettlementGetPaymentList>(&SettlementPayBloc::onGetPaymentList);
    on<SettlementSelectPayment>(&SettlementPayBloc::selectPayment);
    on<SettlementUpdateCurrentPayment>(&SettlementPayBloc::onUpdateCurrentPayment);
    on<SettlementNumberPadEvent>(&SettlementPayBloc::onInputNumberPad);
    on<SettlementPointsEvent>(&SettlementPayBloc::onPointsDeduction);
    on<SettlementCouponRefresh>(&SettlementPayBloc::onCouponRefresh);
    on<SettlementCouponApply>(&SettlementPayBloc::onCouponApply);
    on<SettlementCouponDelete>(&SettlementPayBloc::onCouponDelete);
    on<SettlementUnreadSaleNotPaid>(&SettlementPayBloc::onUnreadSaleNotPaid);
    on<SettlementUnreadSaleWasPaid>(&SettlementPayBloc::onUnreadSaleWasPaid);

    // The slot holds its own copy of the shared flag, so the flag can still be read when the bloc
    // is gone, and this is used only while it is true. The connection has no context object that
    // would make Qt cut it, which is why the dispose bag does.
    const auto alive = alive_;
    auto connection =
        QObject::connect(connectionChecker_, &zq_http_kit::ConnectionCheckerService::statusChanged,
                         [this, alive](bool connected) {
                             if (*alive) add(SettlementPayNetworkDidChanged{connected});
                         });
    disposeBag().add(std::function<void()>([connection] { QObject::disconnect(connection); }));

    // the initial step may run to its end inside add(): everything it reads exists before
    add(SettlementPayInitial{});
}

// The flag is cleared first, so that callbacks and coroutines holding a copy already see the bloc
// as gone while close() runs.
SettlementPayBloc::~SettlementPayBloc() {
    *alive_ = false;
    // an owner that forgot to close still must not leave the subscription reaching a dead bloc
    if (!isClosed()) close();
}

// ---- working values ----

std::chrono::system_clock::time_point SettlementPayBloc::now() const {
    // The clock option replaces the system time here, and with it the time in the payment request
    // id and the day of the sub number.
    return options_.clock ? options_.clock() : std::chrono::system_clock::now();
}

void SettlementPayBloc::toast(const QString& message) const {
    if (options_.showMsg) {
        options_.showMsg(message);
    } else {
        core_module::showToast(message);
    }
}

// A refusal goes to its own hook, then to the message hook, then to the alert. Options that set
// only showMsg therefore receive refusals there too, and no alert opens.
void SettlementPayBloc::refuse(const QString& message) const {
    if (options_.showRefusal) {
        options_.showRefusal(message);
    } else if (options_.showMsg) {
        options_.showMsg(message);
    } else {
        showRefusalAlert(message);
    }
}

// The id is made at the first call and returned unchanged afterwards, so repeated requests of one
// sale carry the same one. Enterprise 12 at 5000000 microseconds gives "12-5000000", and without
// an enterprise the text begins with "null-".
const std::string& SettlementPayBloc::paymentRequestId() {
    if (!paymentRequestId_) {
        const auto session = DI::tryGet<PosSession>();
        const auto enterpriseId = session ? session->enterpriseId() : std::nullopt;
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(now().time_since_epoch()).count();
        paymentRequestId_ = (enterpriseId ? std::to_string(*enterpriseId) : std::string("null")) + "-" +
                            std::to_string(micros);
    }
    return *paymentRequestId_;
}

// ---- rules ----

int64_t SettlementPayBloc::earnedPoints(const PointsRemoteConfig& config, const std::string& amountToPay) {
    // The threshold itself earns: with a threshold of 100, an amount of 99 gives 0 points, while
    // 100 at 10 per point gives 10. A threshold that is switched off counts as "0", so only a
    // negative amount stops here.
    const std::string threshold =
        config.pointsThresholdEnabled ? settlementConfigNumber(config.pointsThreshold) : std::string("0");
    if (data_module::compareAmounts(amountToPay, threshold) < 0) return 0;
    // dividing by an amount per point of 0 gives 0
    const std::string points = core_module::CalculatorCore(amountToPay, 0)
                                   .divide(settlementConfigNumber(config.amountPerPoint))
                                   .raw();
    // Text that is no whole number, or one too large for 64 bits, gives 0 points instead of a
    // partial value.
    bool ok = false;
    const qlonglong value = QString::fromStdString(points).toLongLong(&ok);
    return ok ? value : 0;
}

std::string SettlementPayBloc::proposedAmount(const SettlementAggregate& aggregate,
                                              const service_module::OpenStorePayment& method) {
    // Proposes what the other lines leave open. With 100 due and a cash line of 30 the proposal is
    // 70. If the 30 stands on an online line and another online method is chosen, that line is
    // skipped and the proposal is 100.
    const bool online = data_module::isOnlinePayment(method);
    core_module::CalculatorCore sum("0", 9);
    for (const auto& [lineMethod, amount] : aggregate.payments()) {
        // an online line is replaced by the online method chosen, so it covers nothing
        if (online && data_module::isOnlinePayment(lineMethod)) continue;
        sum.add(amount);
    }
    const std::string due = core_module::roundDecimalText(aggregate.payableAmount());
    // Lines that already cover the rounded amount due give "0", so the proposal is never negative.
    if (data_module::compareAmounts(sum.exactText(), due) >= 0) return "0";
    return core_module::roundDecimalText(
        core_module::CalculatorCore(due, 9).subtract(sum.exactText()).exactText());
}

std::optional<UpdateOnboardingEvent> SettlementPayBloc::selectPayMethodStep(
    const data_module::OnboardingProgressEntity& progress) {
    // The unset and empty checks guard back() below. Only the last process in the list is looked
    // at, and it has to be in progress.
    if (!progress.allProcesses.isSet() || progress.allProcesses->empty()) return std::nullopt;
    const auto& flow = progress.allProcesses->back();
    if (flow.processStatus != "IN_PROGRESS") return std::nullopt;
    const auto& subProcesses = flow.subProcesses;
    const auto& subScenes = flow.subScenes;
    if (!subProcesses || !subScenes || subProcesses->size() <= 2 || subScenes->size() <= 2)
        return std::nullopt;
    // The second sub-process and the second scene are the ones reported, and the check above asks
    // for at least three entries in each list. With two entries no step is returned.
    const auto& subProcess = (*subProcesses)[1];
    if (!settlementIsOpenOrRunning(subProcess.subProcessStatus)) return std::nullopt;
    return UpdateOnboardingEvent{.step = OnboardingStep::selectPayMethod,
                                 .sceneId = std::to_string((*subScenes)[1].sceneId),
                                 .subProcessId = std::to_string(subProcess.subProcessId)};
}

// ---- start-up ----

QCoro::Task<> SettlementPayBloc::initial(const SettlementPayInitial&) {
    // The copy of the flag is taken before the first wait, because after a wait the member may no
    // longer be there to read.
    const auto alive = alive_;
    const auto& member = parameter_.member();
    const auto& presale = parameter_.presaleParameter();
    // Deducting points needs the feature, a deduction rule, a member with an id and the user's
    // permission. The next check switches it off for a pre-sale balance and a credit sale balance,
    // while a pre-sale deposit may still use points.
    bool deduct = pointsConfig_.pointsEnabled && pointsConfig_.hasDeductRule && member && member->id &&
                  userOpenService_ &&
                  userOpenService_->permission().has(QString::fromLatin1(kDeductionPointsPermission));
    if ((presale && !presale->isDepositPayment()) || parameter_.retailBalanceParameter()) deduct = false;
    canDeductPoints_ = deduct;

    // The aggregate is created before the first wait, so an event handled while the payment
    // methods load already finds it.
    aggregate_ =
        std::make_unique<SettlementAggregate>(parameter_.items(), settlementPresale(presale),
                                              settlementRetailCredit(parameter_.retailBalanceParameter()));
    // The used points stay as they are and only the rate is set. Later changes read the rate back
    // through pointsRate(), so it has to be in place before any of them.
    aggregate_->setUsedPoints(aggregate_->usedPoints(), pointsConfig_.pointsPerDeductUnit);

    data_module::PaymentMethodRepository payments;
    auto loading = payments.getStorePayments(sessionStoreId());
    auto methods = co_await std::move(loading);
    if (isGone(alive)) co_return;
    aggregate_->setPaymentMethods(std::move(methods));
    loadingStatus_ = core_module::DataLoadingStatus::success;

    // a sale interrupted earlier keeps its numbers and request ids
    recordKey_ = checkoutRecordKey();
    const auto record = recordStore_->read(sessionStoreId(), recordKey_);
    if (record)
        core_module::app_log::info(QStringLiteral("结算记录恢复 ") + QString::fromStdString(recordKey_));
    // For a sale that was already sent, start-up ends in this branch: no number is drawn, no
    // coupon is looked up and no checkout is started.
    if (record &&
        (record->stage == CheckoutRecord::Stage::sent || record->stage == CheckoutRecord::Stage::done)) {
        adoptCheckoutRecord(*record);
        recordedDone_ = true;
        emitRefresh();
        // the cashier came back to this sale: its result is shown (again, when it was seen)
        auto shown = *record;
        // The copy goes on as sent even when the record says done, so both stages take the same
        // path through finishRecordedSale().
        shown.stage = CheckoutRecord::Stage::sent;
        auto finishing = finishRecordedSale(std::move(shown));
        co_await std::move(finishing);
        co_return;
    }
    // What remains is a record from before the sale was sent. One in the sending stage is also
    // kept in committed_, which makes the end of this method start the checkout again.
    const bool adopted = record && record->stage != CheckoutRecord::Stage::unknown;
    if (adopted) {
        adoptCheckoutRecord(*record);
        if (record->stage == CheckoutRecord::Stage::sending) committed_ = *record;
    } else if (record) {
        // an unreadable record may stand for a created payment: the cashier confirms it first
        recordUnknown_ = true;
        auto marking = checkoutCartMark(recordKey_);
        const auto mark = co_await std::move(marking);
        if (isGone(alive)) co_return;
        // The cart's mark is the better source for the start time. The time the record was written
        // stands in when there is no mark or its time is empty, and it may be empty as well.
        unreadSaleBegan_ = mark && !mark->began.empty()
                               ? mark->began
                               : checkoutRecordWrittenAt(recordStore_->pathOf(sessionStoreId(), recordKey_));
        // the number the interrupted checkout took, kept in the cart's row and beside the record:
        // the cart sells under it again, and a listed sale of it is the cart's own
        auto kept = mark ? std::optional<std::string>(mark->number)
                         : recordStore_->keptNumber(sessionStoreId(), recordKey_);
        // A kept number stops the drawing of a new one further down. Without one, an unreadable
        // record goes through the same choice of number as a sale with no record.
        if (kept) {
            orderNumber_ = *kept;
            claimedNumber_ = *kept;
            unreadSaleNumberKept_ = true;
        }
    }

    // An unreadable record brings no sub number along, so that case takes a new one even when its
    // order number was kept.
    if (!adopted) {
        auto subNumber = nextSubNumber();
        std::string sub = co_await std::move(subNumber);
        if (isGone(alive)) co_return;
        subNumber_ = std::move(sub);
    }

    // The order number comes from the first source that applies: the record or the kept number,
    // then the existing order whose balance is paid, then a new draw.
    const auto& balance = parameter_.retailBalanceParameter();
    if (adopted || unreadSaleNumberKept_) {
        // numbers of the record stay
    } else if (balance && balance->orderNumber()) {
        orderNumber_ = *balance->orderNumber();
    } else {
        auto number = nextLocalOrderNumber();
        const auto drawn = co_await std::move(number);
        if (isGone(alive)) co_return;
        // none drawn: the checkout draws again before it uses one
        if (drawn.isRight()) takeOrderNumber(drawn.right());
    }

    countries_.clear();
    if (userOpenService_) {
        auto reading = userOpenService_->getCountries();
        auto read = co_await std::move(reading);
        if (isGone(alive)) co_return;
        countries_ = std::move(read);
    }
    const int64_t companyCountry = currentCompanyCountryId();
    // The choice is cleared first, so it stays empty when the company's country is not in the list
    // or no list could be read.
    country_.reset();
    for (const auto& country : countries_) {
        if (country.id == companyCountry) {
            country_ = country;
            break;
        }
    }

    // The connection is read after the waits above, so this state shows how it is now and not how
    // it was when the page opened.
    connected_ = connectionChecker_->isConnected();
    emitRefresh();
    if (recordUnknown_) {
        // This task is not awaited: the list of last sales loads beside the rest of the start-up,
        // which goes on at once.
        auto loading = loadLastSales();
        (void)loading;
    }

    // The first look-up may choose a coupon by itself. It is awaited before the checkout of a
    // committed sale is added, so the two do not overlap.
    ApplyCouponOptions first;
    first.selectDefault = true;
    auto applying = applyCoupon(first);
    co_await std::move(applying);
    if (isGone(alive)) co_return;
    add(SettlementGetPaymentList{});
    // the cashier confirmed this sale before the process ended: its body goes on its way again
    if (committed_) add(SettlementPayCheckout{});
}

QCoro::Task<std::string> SettlementPayBloc::nextSubNumber() {
    // read before the first wait: the bloc may be gone after it
    const QDateTime today = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count());
    auto taking = PosStorageProvider::nextSubNumber(sessionStoreId(), today);
    co_return co_await std::move(taking);
}

// The number is copied out before the draw is moved, since reading it from drawn afterwards would
// find a moved-from string.
void SettlementPayBloc::takeOrderNumber(data_module::DrawnOrderNumber drawn) {
    orderNumber_ = drawn.number;
    drawnNumber_ = std::move(drawn);
}

QCoro::Task<core_module::Either<data_module::LocalSaveFailure, data_module::DrawnOrderNumber>>
SettlementPayBloc::nextLocalOrderNumber() {
    // Without a session the draw is still tried, with an empty company id and store 0.
    const auto session = DI::tryGet<PosSession>();
    data_module::OrderNumberContext context;
    context.companyId = session ? session->companyId() : std::string();
    context.storeId = session ? session->storeId() : 0;
    context.deviceNo = options_.deviceNo;
    // The clock is captured by copy and not through this, so the drawing can call it even when the
    // bloc is gone.
    if (options_.clock) {
        const auto clock = options_.clock;
        context.clock = [clock] {
            return QDateTime::fromMSecsSinceEpoch(
                std::chrono::duration_cast<std::chrono::milliseconds>(clock().time_since_epoch()).count());
        };
    }
    auto drawing = data_module::drawOrderNumber(std::move(context));
    auto number = co_await std::move(drawing);
    // A failed draw is logged here and handed on as a save failure. Start-up carries on without a
    // number in that case.
    if (number.isLeft()) {
        core_module::app_log::error(QStringLiteral("本地订单号生成失败 ") +
                                    QString::fromStdString(number.left().message));
        co_return core_module::Left(data_module::localSaveFailureOf(number.left()));
    }
    co_return core_module::Right(std::move(number.right()));
}

// ---- state builders ----

namespace {

// What the state shows of the aggregate's sums, lines, points and coupon.
void settlementTakeAmounts(const SettlementAggregate& a, data_module::RetailPaymentMode mode,
                           SettlementPayState& next) {
    // Both state builders take their amounts from here, so a coupon change and a full refresh show
    // the same sums for the same aggregate.
    next.payments = a.payments();
    next.totalPayAmount = a.paidAmount();
    next.actualAmount = a.payableAmount();
    next.discountAmount = a.totalDiscountAmount();
    next.orderDiscountAmount = a.discountAmount();
    next.isExempt = a.isTaxExempt();
    next.exemptAmount = a.exemptTaxAmount();
    next.totalTaxAmount = a.taxAmount();
    next.paymentResult = a.paymentResult();
    // more than due through methods that give no change: said before Confirm refuses it
    const auto refused = checkoutChangeStop(a, checkoutPaymentMode(a, mode));
    // The empty value matters as much as the message: emitCouponRefresh() starts from the present
    // state, and an old refusal would otherwise stay in it.
    next.changeRefusal = refused ? std::optional<QString>(refused->message) : std::nullopt;
    next.deductionPoints = a.usedPoints();
    next.pointsDeductionAmount = a.pointsAmount();
    next.couponAmount = a.appliedCouponAmount();
}

}  // namespace

void SettlementPayBloc::emitRefresh() {
    // Needs the aggregate, so it can be called only after initial() has created it.
    const SettlementAggregate& a = *aggregate_;
    // The new state starts out blank, so a field that is not set in this method falls back to its
    // default at each refresh. A new state field has to be filled here as well.
    SettlementPayState next;
    settlementTakeAmounts(a, paymentMode_, next);
    next.supportPayments = a.paymentMethods();
    next.totalAmount = a.totalAmount();
    next.dataLoadingStatus = loadingStatus_;
    next.connectedNetwork = connected_;
    next.country = country_;
    next.currentPayment = currentPayment_;
    next.displayPointsSection = false;
    next.displayDeductionSection = canDeductPoints_;
    next.earnPoints = earnedPoints(pointsConfig_, a.payableAmount());
    const auto& presale = parameter_.presaleParameter();
    next.displayPresaleBalance = presale && presale->isDepositPayment();
    next.presaleBalance =
        data_module::splitRounding(a.presaleBalanceAmount(), a.presaleDepositAmount()).second;
    next.paymentMode = paymentMode_;
    next.showPaymentStatus = parameter_.customerCredit() || parameter_.retailBalanceParameter().has_value();
    // The warning stands from the discovery of an unreadable record until the sale is marked as
    // not paid. Only during that time are the sale's identity and the matching last sales filled
    // in.
    next.mayAlreadyBePaid = recordUnknown_ && !unreadSaleNotPaid_;
    if (next.mayAlreadyBePaid) {
        next.unreadSale = unreadSaleIdentity();
        next.lastSales = lastSalesMatching(a.payableAmount());
        next.lastSalesRead = lastSalesRead_;
    }
    // The coupon lists and the selection live only in the state, not in a field of the bloc, so
    // they are carried over from the present one.
    next.availableCoupons = state().availableCoupons;
    next.unavailableCoupons = state().unavailableCoupons;
    next.selectedCoupon = state().selectedCoupon;
    emit(std::move(next));
}

// Sets the coupon and its discount on the aggregate and publishes the result. For the two lists an
// empty optional keeps what is shown, while an empty vector clears it.
void SettlementPayBloc::emitCouponRefresh(std::optional<data_module::OrderCoupon> coupon,
                                          std::optional<std::vector<data_module::OrderCoupon>> available,
                                          std::optional<std::vector<data_module::OrderCoupon>> unavailable,
                                          bool notifyPoints) {
    SettlementAggregate& a = *aggregate_;
    // The old id and amount are read before the aggregate changes, because the comparison below
    // needs both sides.
    const auto previousId = state().selectedCoupon ? state().selectedCoupon->couponId : std::nullopt;
    const std::string previousAmount = a.appliedCouponAmount();

    // The discount stays empty when there is no coupon, and is "0" when there is one but the lines
    // cannot be priced.
    std::optional<std::string> discount;
    if (coupon) {
        auto priced = data_module::FinanceUtils::calculateSkuVoList(a.items(), a.discountAmount());
        discount = priced.isRight()
                       ? data_module::CouponHelper::getOrderCouponDiscount(*coupon, priced.right())
                       : std::string("0");
    }
    a.setCouponAmount(discount);

    const auto newId = coupon ? coupon->couponId : std::nullopt;
    // Points are given back only when the coupon or its amount really changed, so a repeated
    // look-up with the same outcome leaves them alone. This has to come before the amounts are
    // read, or the state would still show the points as deducted.
    if (notifyPoints && (newId != previousId || a.appliedCouponAmount() != previousAmount))
        resetDeductedPoints();

    SettlementPayState next = state();
    settlementTakeAmounts(a, paymentMode_, next);
    next.displayPointsSection = false;
    next.selectedCoupon = std::move(coupon);
    if (available) next.availableCoupons = std::move(*available);
    if (unavailable) next.unavailableCoupons = std::move(*unavailable);
    emit(std::move(next));
}

// Without used points nothing happens and no message appears. Otherwise the points go to 0 and the
// rate is kept. No state is published here, so callers do that afterwards.
void SettlementPayBloc::resetDeductedPoints() {
    if (aggregate_->usedPoints() <= 0) return;
    aggregate_->setUsedPoints(0, aggregate_->pointsRate());
    toast(pos_module::PosTexts::current().please_double_check_your_points_usage());
}

// ---- coupons ----

QCoro::Task<> SettlementPayBloc::onCouponRefresh(const SettlementCouponRefresh&) {
    auto applying = applyCoupon(ApplyCouponOptions{});
    co_await std::move(applying);
}

QCoro::Task<> SettlementPayBloc::onCouponApply(const SettlementCouponApply& event) {
    if (!connected_) {
        toast(pos_module::PosTexts::current().no_network_please_try_again_later());
        co_return;
    }
    ApplyCouponOptions options;
    // The cashier asked for this one coupon, so its id goes along and errors are to be shown,
    // unlike in the quiet refresh above.
    options.requestedCouponId = event.couponId;
    options.showError = true;
    auto applying = applyCoupon(options);
    co_await std::move(applying);
}

void SettlementPayBloc::onCouponDelete(const SettlementCouponDelete&) {
    // Raising the counter drops a coupon answer still under way, which could otherwise bring the
    // deleted coupon back.
    ++couponRequestCounter_;
    emitCouponRefresh(std::nullopt, std::nullopt, std::nullopt, true);
}

void SettlementPayBloc::onPointsDeduction(const SettlementPointsEvent& event) {
    aggregate_->setUsedPoints(event.result.points, aggregate_->pointsRate());
    emitRefresh();
}

// ---- payment lines and modes ----

void SettlementPayBloc::selectPayment(const SettlementSelectPayment& event) {
    // A method that already has a line is left alone, so choosing it again neither overwrites its
    // amount nor makes it the current one.
    for (const auto& line : aggregate_->payments())
        if (line.first.id == event.method.id) return;
    currentPayment_ = event.method;
    // The proposal goes through the same event as a typed amount, so onPayment() is the one place
    // that writes it to the aggregate.
    add(SettlementPayment{.method = event.method, .amount = proposedAmount(*aggregate_, event.method)});
}

void SettlementPayBloc::onPayment(const SettlementPayment& event) {
    aggregate_->setPaymentAmount(event.method, event.amount);
    emitRefresh();
    // The payment is already stored and published at this point. The onboarding step is an extra,
    // and a missing hook or progress just ends the method.
    if (!options_.onboardingProgress) return;
    const auto progress = options_.onboardingProgress();
    if (!progress) return;
    if (auto step = selectPayMethodStep(*progress)) core_module::EventHub::fire(std::move(*step));
}

void SettlementPayBloc::onDeletePayment(const SettlementDeletePayment& event) {
    aggregate_->removePayment(event.method.id);
    // When the removed line was the current one the selection goes too, so the number pad has no
    // line to write to.
    if (currentPayment_ && currentPayment_->id == event.method.id) currentPayment_.reset();
    emitRefresh();
}

void SettlementPayBloc::onUpdateCurrentPayment(const SettlementUpdateCurrentPayment& event) {
    currentPayment_ = event.method;
    emitRefresh();
}

void SettlementPayBloc::onInputNumberPad(const SettlementNumberPadEvent& event) {
    // Keys count only for the current method, and only when it has a payment line. Otherwise the
    // input is ignored.
    if (!currentPayment_) return;
    for (const auto& [method, amount] : aggregate_->payments()) {
        if (method.id != currentPayment_->id) continue;
        // A delete is passed on as an empty key. The result is sent as a payment event, which
        // replaces the amount of this line.
        const std::string next =
            event.isDelete ? numberPadAppend(amount, settlementBlocDecimalDigits(), "")
                           : numberPadAppend(amount, settlementBlocDecimalDigits(), event.key, event.isAdd);
        add(SettlementPayment{.method = method, .amount = next});
        return;
    }
}

void SettlementPayBloc::onGetPaymentList(const SettlementGetPaymentList&) {}

QCoro::Task<> SettlementPayBloc::onNetworkChanged(const SettlementPayNetworkDidChanged& event) {
    connected_ = event.connected;
    if (!event.connected) {
        ++couponRequestCounter_;  // an answer still under way is dropped
        emitRefresh();
        co_return;
    }
    emitRefresh();
    ApplyCouponOptions options;
    // Back online, a coupon is chosen by default only if none is selected, so an earlier choice is
    // not replaced.
    options.selectDefault = !state().selectedCoupon.has_value();
    auto applying = applyCoupon(options);
    co_await std::move(applying);
}

void SettlementPayBloc::onChangedCountry(const SettlementChangePayCountry& event) {
    country_ = event.country;
    emitRefresh();
}

void SettlementPayBloc::onPaymentModeChanged(const SettlementPaymentModeChanged& event) {
    // The mode is held twice: the field feeds the published state, and the aggregate has its own
    // copy. Both have to change before the refresh.
    paymentMode_ = event.mode;
    aggregate_->setRetailPaymentMode(event.mode);
    emitRefresh();
}

void SettlementPayBloc::onExempt(const SettlementPayExempt& event) {
    // The exemption changes the amount to pay, so points deducted from the old amount are given
    // back first.
    resetDeductedPoints();
    aggregate_->setTaxExempt(event.isExempt);
    // This is a copy, because emitCouponRefresh() replaces the state the coupon is read from.
    const auto coupon = state().selectedCoupon;
    if (!coupon) {
        emitRefresh();
        return;
    }
    // the coupon's discount follows the changed lines; the server is asked whether it still holds
    emitCouponRefresh(coupon);
    if (connected_) add(SettlementCouponRefresh{});
}

void SettlementPayBloc::onDiscount(const SettlementPayDiscount& event) {
    resetDeductedPoints();
    aggregate_->setOrderDiscount(event.discountAmount, event.discountValue, event.type);
    // A new order discount drops the selected coupon and tells the cashier, whereas a changed
    // exemption keeps it and recalculates. Without a coupon a plain refresh is enough.
    if (!state().selectedCoupon) {
        emitRefresh();
        return;
    }
    toast(pos_module::PosTexts::current().please_double_check_your_coupon_usage());
    emitCouponRefresh(std::nullopt);
}

}  // namespace pos_module
