/*
 * Takes payment for a member's outstanding balance, from loading the amounts to settling them.
 * load fetches the balance summary, payment methods and countries together and fills in the
 * balance as the amount to pay. Further events edit that state until onSubmitted checks it. An
 * offline method goes straight to settle; an online one first passes payOnline, whose result is
 * held in paidOnline so that a failed settlement can be repeated without another charge.
 * submitting_ keeps submissions from overlapping, and the lifetime handle tells after a wait
 * whether the state may still be touched.
 */
#include "pos_module/src/screen/member_balance_payment/bloc/member_balance_payment_bloc.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/repository/order_number.h"
#include "data_module/src/entity/member_summary_entity.h"
#include "data_module/src/entity/pos_statistics_entity.h"
#include "data_module/src/entity/store_payment_kind.h"
#include "data_module/src/repository/payment_method_repository.h"
#include "data_module/src/vo/member_balance_pay_online.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/repository/current_company_country.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/member/bloc/member_refresh_event.h"
#include "pos_module/src/screen/online_payment/page/online_payment_page.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <exception>

namespace pos_module {

namespace {

using core_module::CalculatorCore;
using core_module::DI;

// Comparisons and differences share this one scale, so 80 and 80.00 meet as equal numbers and not
// as different texts.
constexpr int kBalanceCompareScale = 18;

std::shared_ptr<OrderRepository> memberBalanceRepository() {
    // A registered repository is preferred, which lets its owner share or replace it; otherwise
    // the bloc gets one of its own on the registered ApiService.
    if (auto registered = DI::tryGet<OrderRepository>()) return registered;
    return std::make_shared<OrderRepository>(DI::tryGet<zq_http_kit::ApiService>());
}

QString memberBalanceOptional(const std::optional<std::string>& text, const char* fallback) {
    return text ? QString::fromStdString(*text) : QString::fromLatin1(fallback);
}

QString memberBalancePaymentText(const service_module::OpenStorePayment& payment) {
    return QStringLiteral("OpenStorePayment(id: %1, name: %2, paymentType: %3)")
        .arg(payment.id)
        .arg(payment.name)
        .arg(payment.paymentType);
}

QString memberBalanceCountryText(const service_module::OpenCountry& country) {
    // The three texts go in through a single arg call, which replaces them in one pass, so a
    // percent sign in a country name is not expanded again.
    return QStringLiteral("OpenCountry(id: %1, name: %2, countryCode: %3, mobileCode: %4)")
        .arg(country.id)
        .arg(country.name, country.countryCode, country.mobileCode);
}

// A trimmed amount text; blank or unreadable reads as 0.
CalculatorCore memberBalanceDecimal(const QString& text) {
    return CalculatorCore(text.trimmed().toStdString(), kBalanceCompareScale);
}

bool memberBalanceAboveZero(const QString& amount) {
    // Strictly above: 0, 0.00 and a negative amount all fail.
    return memberBalanceDecimal(amount) > CalculatorCore("0", kBalanceCompareScale);
}

}  // namespace

// ---- values ----

QString MemberBalancePaymentParameters::toString() const {
    return QStringLiteral("MemberBalancePaymentParameters(memberId: %1)").arg(memberId);
}

MemberBalancePaymentSummary MemberBalancePaymentSummary::from(
    const std::optional<data_module::MemberBalanceDueSummaryEntity>& entity) {
    MemberBalancePaymentSummary summary;
    // Without an entity the summary keeps its default values; that is not treated as an error
    // here.
    if (!entity) return summary;
    // A missing amount becomes 0 so that it can be calculated with, while a missing name or phone
    // number becomes an empty text.
    summary.totalAmount = memberBalanceOptional(entity->totalAmount, "0");
    summary.totalAmountPaid = memberBalanceOptional(entity->totalAmountPaid, "0");
    summary.totalBalanceDue = memberBalanceOptional(entity->totalBalanceDue, "0");
    summary.customerName = memberBalanceOptional(entity->customerName, "");
    summary.customerPhone = memberBalanceOptional(entity->customerPhone, "");
    return summary;
}

QString MemberBalancePaymentSummary::toString() const {
    return QStringLiteral(
               "MemberBalancePaymentSummary(totalAmount: %1, totalAmountPaid: %2, totalBalanceDue: %3, "
               "customerName: %4, customerPhone: %5)")
        .arg(totalAmount, totalAmountPaid, totalBalanceDue, customerName, customerPhone);
}

bool MemberBalancePaymentState::canSubmit() const {
    // Covers only what both kinds of payment need. The country and customer number of an online
    // method are checked in onSubmitted, where the user gets a message about them.
    return selectedPayment.has_value() && memberBalanceAboveZero(payAmount);
}

QString MemberBalancePaymentState::toString() const {
    // stateText walks the state, and these overloads supply the words for the field types that
    // need their own wording.
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](core_module::DataLoadingStatus status) {
                return dataLoadingStatusName(status, core_module::DataLoadingStatusName::withType);
            },
            [](const service_module::OpenStorePayment& payment) { return memberBalancePaymentText(payment); },
            [](const service_module::OpenCountry& country) { return memberBalanceCountryText(country); },
            [](const MemberBalancePaidOnline& paid) {
                return QStringLiteral("MemberBalancePaidOnline(method: %1, amount: %2)")
                    .arg(memberBalancePaymentText(paid.method), paid.amount);
            }});
}

QString MemberBalancePaymentInitialized::toString() const {
    return QStringLiteral("MemberBalancePaymentEvent.initialized()");
}
QString MemberBalancePaymentRetried::toString() const {
    return QStringLiteral("MemberBalancePaymentEvent.retried()");
}
QString MemberBalancePaymentSelected::toString() const {
    return QStringLiteral("MemberBalancePaymentEvent.paymentSelected(payment: ") +
           memberBalancePaymentText(payment) + QStringLiteral(")");
}
QString MemberBalancePaymentDeleted::toString() const {
    return QStringLiteral("MemberBalancePaymentEvent.paymentDeleted()");
}
QString MemberBalancePaymentPayAmountChanged::toString() const {
    return QStringLiteral("MemberBalancePaymentEvent.payAmountChanged(amount: ") + amount +
           QStringLiteral(")");
}
QString MemberBalancePaymentOnlinePaymentCustomerNoChanged::toString() const {
    return QStringLiteral("MemberBalancePaymentEvent.onlinePaymentCustomerNoChanged(value: ") + value +
           QStringLiteral(")");
}
QString MemberBalancePaymentCountryChanged::toString() const {
    return QStringLiteral("MemberBalancePaymentEvent.countryChanged(country: ") +
           memberBalanceCountryText(country) + QStringLiteral(")");
}
QString MemberBalancePaymentSubmitted::toString() const {
    return QStringLiteral("MemberBalancePaymentEvent.submitted()");
}

// ---- rules of the page ----

data_module::PaymentResult memberBalanceDifference(const MemberBalancePaymentState& state) {
    // Compares the typed amount with the balance due. With 100 due, 30 leaves 70 remaining, 100 is
    // equal, and 120 gives 20 change for cash but counts as equal for an online method. A missing
    // summary or an empty amount counts as 0.
    QString due = state.summary ? state.summary->totalBalanceDue : QString();
    if (due.isEmpty()) due = QStringLiteral("0");
    QString pay = state.payAmount.isEmpty() ? QStringLiteral("0") : state.payAmount;
    const CalculatorCore dueValue = memberBalanceDecimal(due);
    const CalculatorCore payValue = memberBalanceDecimal(pay);
    if (payValue > dueValue) {
        // a platform cannot hand change back: the online charge stops at the balance
        if (state.selectedPayment && data_module::isOnlinePayment(*state.selectedPayment))
            return data_module::PaymentEqual{};
        // The subtraction works on a copy, since payValue is const, and takes exactText so that no
        // digits are lost on the way in.
        return data_module::PaymentChange{core_module::roundDecimalText(
            CalculatorCore(payValue).subtract(dueValue.exactText()).exactText(), kBalanceCompareScale)};
    }
    if (dueValue > payValue)
        return data_module::PaymentRemaining{core_module::roundDecimalText(
            CalculatorCore(dueValue).subtract(payValue.exactText()).exactText(), kBalanceCompareScale)};
    return data_module::PaymentEqual{};
}

QString memberBalanceAmountAfterKey(const QString& amount, const QString& key) {
    constexpr int kTypedDecimals = 2;
    // -1 while the amount has no decimal point, which the checks below use to tell whole numbers
    // from decimals.
    const int point = static_cast<int>(amount.indexOf(u'.'));
    if (key == QStringLiteral(".")) {
        // A second point is ignored, and a point typed into an empty amount becomes "0." so that
        // the text stays a readable number.
        if (point >= 0) return amount;
        return amount.isEmpty() ? QStringLiteral("0.") : amount + key;
    }
    // Replaces the lone zero, so 0 followed by 7 gives 7 and not 07.
    if (amount == QStringLiteral("0")) return key;
    // Counts the digits after the point. 12.5 has 4 - 2 - 1 = 1 and takes a further digit; 12.53
    // has 2 and stays as it is.
    if (point < 0 || amount.size() - point - 1 < kTypedDecimals) return amount + key;
    return amount;
}

QString memberBalanceAmountAfterDelete(const QString& amount) {
    // Removes one character at a time: 12.5, "12.", 12, 1 and then 0. The result is not left
    // empty, and deleting from 0 gives 0 again.
    if (amount.size() > 1) return amount.left(amount.size() - 1);
    return QStringLiteral("0");
}

QString memberBalanceAmountPlus(const QString& amount, const QString& add, int decimalDigits) {
    // Adds to whatever is entered already: 12.50 plus 10 makes 22.5. The sum is built at the full
    // scale and rounded once at the end to decimalDigits.
    const QString base = amount.isEmpty() ? QStringLiteral("0") : amount;
    const std::string sum =
        CalculatorCore(base.toStdString(), kBalanceCompareScale).add(add.toStdString()).exactText();
    return QString::fromStdString(core_module::roundDecimalText(sum, decimalDigits));
}

QString MemberBalancePaymentBloc::onlineChargeAmount(const QString& payAmount, const QString& balanceDue) {
    // The amount a platform may charge, capped at the balance: with 80 due, 100 typed charges 80
    // and 50 typed charges 50. An amount within the balance keeps its typed form apart from outer
    // spaces.
    const CalculatorCore pay = memberBalanceDecimal(payAmount);
    const CalculatorCore due = memberBalanceDecimal(balanceDue);
    if (pay > due)
        return QString::fromStdString(core_module::roundDecimalText(due.exactText(), kBalanceCompareScale));
    return payAmount.trimmed();
}

// ---- bloc ----

MemberBalancePaymentBloc::MemberBalancePaymentBloc(MemberBalancePaymentParameters parameters,
                                                   MemberBalancePaymentOptions options)
    : BaseBloc([&] {
          // Reads the constructor argument and not parameters_, because the base class is
          // initialized before the members.
          MemberBalancePaymentState initial;
          initial.parameters = parameters;
          return initial;
      }()),
      parameters_(parameters),
      options_(std::move(options)),
      repository_(memberBalanceRepository()) {
    // Connects the event types to their handlers. An event without a line here would reach no
    // handler of this class.
    on<MemberBalancePaymentInitialized>(&MemberBalancePaymentBloc::onInitialized);
    on<MemberBalancePaymentRetried>(&MemberBalancePaymentBloc::onRetried);
    on<MemberBalancePaymentSelected>(&MemberBalancePaymentBloc::onSelected);
    on<MemberBalancePaymentDeleted>(&MemberBalancePaymentBloc::onDeleted);
    on<MemberBalancePaymentPayAmountChanged>(&MemberBalancePaymentBloc::onPayAmountChanged);
    on<MemberBalancePaymentOnlinePaymentCustomerNoChanged>(&MemberBalancePaymentBloc::onCustomerNoChanged);
    on<MemberBalancePaymentCountryChanged>(&MemberBalancePaymentBloc::onCountryChanged);
    on<MemberBalancePaymentSubmitted>(&MemberBalancePaymentBloc::onSubmitted);
}

MemberBalancePaymentBloc::~MemberBalancePaymentBloc() {
    // The page may have closed the bloc already, so it is closed here only if that has not
    // happened.
    if (!isClosed()) close();
}

QCoro::Task<> MemberBalancePaymentBloc::onInitialized(const MemberBalancePaymentInitialized&) {
    auto loadingAll = load();
    co_await std::move(loadingAll);
}

QCoro::Task<> MemberBalancePaymentBloc::onRetried(const MemberBalancePaymentRetried&) {
    // Queues a fresh initialized event, so a retry takes exactly the path of the first load.
    add(MemberBalancePaymentInitialized{});
    co_return;
}

QCoro::Task<> MemberBalancePaymentBloc::load() {
    // Taken before the first wait. The bloc can end while the requests are running, and this
    // handle then turns false.
    const auto alive = lifetime();
    auto loadingState = state();
    loadingState.pageStatus = core_module::DataLoadingStatus::loading;
    // An error from an earlier attempt is cleared together with the switch to loading, so a retry
    // does not show the old message.
    loadingState.errorMessage.reset();
    emit(loadingState);
    // Copied out because the catch block logs it before it checks whether the bloc is still alive.
    const int64_t memberId = parameters_.memberId;
    try {
        const auto session = DI::tryGet<PosSession>();
        const int64_t storeId = session ? session->storeId() : 0;
        // The local shared pointer keeps the repository alive during the request even if the bloc
        // lets go of its own.
        const auto repository = repository_;
        // the three start together; the tasks run from their creation on
        auto summaryRequest = repository->memberBalanceDueSummary(memberId);
        auto methodsRequest = std::make_shared<data_module::PaymentMethodRepository>();
        auto methodsLoad = methodsRequest->getStorePayments(storeId);
        const auto users = DI::tryGet<service_module::UserOpenService>();
        std::optional<QCoro::Task<std::vector<service_module::OpenCountry>>> countriesLoad;
        // Without a user service nothing is requested and the country list stays empty, which
        // leaves the country open for the user to choose.
        if (users) countriesLoad.emplace(users->getCountries());

        // As all three are already running, waiting for them one after another takes about as long
        // as the slowest. Only local variables are touched between the waits, so a single alive
        // check after the last is enough.
        const auto summary = co_await std::move(summaryRequest);
        auto methods = co_await std::move(methodsLoad);
        std::vector<service_module::OpenCountry> countries;
        if (countriesLoad) countries = co_await std::move(*countriesLoad);
        if (!alive) co_return;

        // Read again after the waits, so changes made to the state while loading are not
        // overwritten by an older copy.
        auto next = state();
        if (summary.isLeft()) {
            // The page is of no use without the balance, so this failure ends the load and the
            // methods and countries that arrived are dropped.
            next.pageStatus = core_module::DataLoadingStatus::failure;
            next.errorMessage = QString::fromStdString(summary.left().message);
            co_return emit(std::move(next));
        }
        const int64_t countryId = currentCompanyCountryId();
        std::optional<service_module::OpenCountry> country;
        // Looks for the company's own country as the preset. If none matches, country stays empty
        // and an online payment asks for one on submit.
        for (const auto& candidate : countries)
            if (candidate.id == countryId) {
                country = candidate;
                break;
            }
        next.pageStatus = core_module::DataLoadingStatus::success;
        next.parameters = parameters_;
        next.summary = MemberBalancePaymentSummary::from(summary.right());
        next.supportPayments = std::move(methods);
        next.country = country;
        // The full balance is the starting amount, also after a retry, where it replaces whatever
        // was there before.
        next.payAmount = next.summary->totalBalanceDue;
        emit(std::move(next));
    } catch (const std::exception& error) {
        core_module::app_log::error(QStringLiteral("MemberBalancePaymentBloc 初始化失败: ") +
                                    QString::fromUtf8(error.what()) + QStringLiteral("\nmemberId: ") +
                                    QString::number(memberId));
        // The log line above needs no bloc, but the state below does.
        if (!alive) co_return;
        auto failed = state();
        failed.pageStatus = core_module::DataLoadingStatus::failure;
        failed.errorMessage = QString::fromUtf8(error.what());
        emit(std::move(failed));
    }
}

QCoro::Task<> MemberBalancePaymentBloc::onSelected(const MemberBalancePaymentSelected& event) {
    // a paid online payment keeps its method until it is settled
    if (state().paidOnline) co_return;
    // The customer number belongs to the method it was typed for, so choosing another method
    // empties it.
    auto next = state();
    next.selectedPayment = event.payment;
    next.currentPayment = event.payment;
    next.onlineCustomerNo.clear();
    emit(std::move(next));
}

QCoro::Task<> MemberBalancePaymentBloc::onDeleted(const MemberBalancePaymentDeleted&) {
    // After an online charge the method has to stay, because settle reports the payment under it.
    if (state().paidOnline) co_return;
    auto next = state();
    next.selectedPayment.reset();
    next.currentPayment.reset();
    next.onlineCustomerNo.clear();
    emit(std::move(next));
}

QCoro::Task<> MemberBalancePaymentBloc::onPayAmountChanged(
    const MemberBalancePaymentPayAmountChanged& event) {
    // The amount is locked after an online charge, since settle sends payAmount and it must equal
    // what was charged.
    if (state().paidOnline) co_return;
    emitWith(&MemberBalancePaymentState::payAmount, event.amount);
}

QCoro::Task<> MemberBalancePaymentBloc::onCustomerNoChanged(
    const MemberBalancePaymentOnlinePaymentCustomerNoChanged& event) {
    // Needs no paidOnline guard, as settle reads neither the customer number nor the country.
    emitWith(&MemberBalancePaymentState::onlineCustomerNo, event.value);
    co_return;
}

QCoro::Task<> MemberBalancePaymentBloc::onCountryChanged(const MemberBalancePaymentCountryChanged& event) {
    emitWith(&MemberBalancePaymentState::country, event.country);
    co_return;
}

QCoro::Task<> MemberBalancePaymentBloc::onSubmitted(const MemberBalancePaymentSubmitted&) {
    // A second tap while a submission is running is dropped here, before it could start another
    // charge.
    if (submitting_) co_return;
    const auto s = pos_module::PosTexts::current();
    auto current = state();
    if (current.paidOnline) {
        // settled with what was paid; never charged a second time
        submitting_ = true;
        // Skips the checks and payOnline, because the held state already carries the charged
        // method and amount. settle clears submitting_ when the answer is in.
        auto settling = settle(std::move(current));
        co_await std::move(settling);
        co_return;
    }
    if (!current.selectedPayment) {
        toast(s.please_select_payment_method());
        co_return;
    }
    // The amount is checked after the method, so the message about a missing method comes first; a
    // zero amount ends without one.
    if (!memberBalanceAboveZero(current.payAmount)) co_return;
    submitting_ = true;
    const auto alive = lifetime();
    // Clears submitting_ on whichever way the block below is left, be it an early return, an
    // exception or the normal end. It asks alive first, because settle may have closed the page
    // and the bloc with it.
    struct Release {
        MemberBalancePaymentBloc* bloc;
        core_module::BlocAlive alive;
        ~Release() {
            if (alive) bloc->submitting_ = false;
        }
    };
    {
        const Release release{this, alive};
        const auto method = *current.selectedPayment;
        if (data_module::isOnlinePayment(method)) {
            // Both details go into the request to the platform, so they are checked before an
            // order number is drawn.
            if (!current.country) {
                toast(s.please_select_country());
                co_return;
            }
            if (current.onlineCustomerNo.isEmpty()) {
                toast(core_module::StringExt::format(s.please_enter_the_customer_number(), method.name));
                co_return;
            }
            const QString due = current.summary ? current.summary->totalBalanceDue : QStringLiteral("0");
            // The cap is applied before charging: with 80 due and 100 typed, 80 is charged, and 80
            // is also what is settled below.
            auto paying = payOnline(method, onlineChargeAmount(current.payAmount, due));
            const auto paid = co_await std::move(paying);
            // No result means that nothing was confirmed as paid. submitting_ is released and the
            // user can try again with the same entries.
            if (!alive || !paid) co_return;
            // The charge is recorded in the state before settling. If the settlement then fails,
            // the next submit finds paidOnline and only settles. Amount and method are taken from
            // the payment itself, not from what the form shows.
            auto held = state();
            held.paidOnline = *paid;
            held.selectedPayment = paid->method;
            held.payAmount = paid->amount;
            emit(held);
            current = std::move(held);
        }
        auto settling = settle(std::move(current));
        co_await std::move(settling);
    }
}

// Draws an order number, lets the platform or the cashier confirm the payment and then uses up the
// number. It answers none when any step before the confirmation fails. The arguments are taken by
// value because they must outlast the waits.
QCoro::Task<std::optional<MemberBalancePaidOnline>> MemberBalancePaymentBloc::payOnline(
    service_module::OpenStorePayment method, QString amount) {
    const auto alive = lifetime();
    const auto session = DI::tryGet<PosSession>();
    // The time is fixed once. The number is drawn with it and the sequence is advanced under its
    // day key, so a payment that runs past midnight still counts on the day its number came from.
    const QDateTime drawnAt = options_.clock ? options_.clock() : QDateTime::currentDateTime();
    data_module::OrderNumberContext context;
    context.companyId = session ? session->companyId() : std::string();
    context.storeId = session ? session->storeId() : 0;
    context.deviceNo = options_.deviceNo;
    context.clock = [drawnAt] { return drawnAt; };
    auto drawing = data_module::drawOrderNumber(context);
    const auto number = co_await std::move(drawing);
    // Checked before options_, parameters_ and the state are used again.
    if (!alive) co_return std::nullopt;
    if (number.isLeft()) {
        core_module::app_log::error(QStringLiteral("本地订单号生成失败 ") +
                                    QString::fromStdString(number.left().message));
        co_return std::nullopt;
    }
    const auto current = state();
    // amount is the capped charge and not the typed amount in the state; the drawn number
    // identifies this payment to the platform.
    data_module::MemberBalanceOnlinePayment payment{.storeId = context.storeId,
                                                    .businessNumber = number.right().number,
                                                    .memberId = parameters_.memberId,
                                                    .customerNo = current.onlineCustomerNo,
                                                    .payAmount = amount};
    auto vo = data_module::memberBalancePayOnlineVo(payment, method, current.country);
    std::optional<OnlinePaymentResult> result;
    // A supplied function takes the place of the dialog; both answer with the same kind of result.
    if (options_.onlinePayment) {
        auto paying = options_.onlinePayment(std::move(vo));
        result = co_await std::move(paying);
    } else {
        auto paying = showOnlinePaymentDialog(std::move(vo));
        result = co_await std::move(paying);
    }
    // An empty result is handled like an unpaid one, and the order number is not used up.
    if (!alive || !result) co_return std::nullopt;
    MemberBalancePaidOnline paid{.method = method, .amount = amount};
    // A payment confirmed by the platform brings its identifier, one confirmed by hand brings a
    // trade number. Whatever else comes back counts as not paid.
    if (const auto* platform = std::get_if<OnlinePaymentSuccessful>(&*result))
        paid.paymentIdentifier = platform->paymentIdentifier;
    else if (const auto* manual = std::get_if<OnlinePaymentManualPaid>(&*result))
        paid.tradeNo = manual->tradeNo;
    else
        co_return std::nullopt;
    // the number is used now: the next document of this device must not get it again
    auto advancing = OrderRepository::incrementOrderSequence(
        context.storeId, context.deviceNo, data_module::orderDayKey(drawnAt), number.right());
    // Waited for before answering, so the sequence has moved on when settlement begins. No member
    // of the bloc is used afterwards, which is why no alive check follows.
    co_await std::move(advancing);
    co_return paid;
}

QCoro::Task<> MemberBalancePaymentBloc::settle(MemberBalancePaymentState current) {
    const auto alive = lifetime();
    // Callers must pass a state with a selected method. onSubmitted checks this for a new payment,
    // and a held online payment has its method set together with paidOnline.
    const auto method = *current.selectedPayment;
    // Both stay empty for an offline method; for an online one at most one of them is filled,
    // depending on how it was confirmed.
    std::optional<std::string> paymentIdentifier;
    std::optional<std::string> tradeNo;
    if (current.paidOnline) {
        paymentIdentifier = current.paidOnline->paymentIdentifier;
        tradeNo = current.paidOnline->tradeNo;
    }
    // An online method is settled under its platform's id when it has one: id 12 with platformId 3
    // sends 3, without a platformId it sends 12. An offline method with id 12 sends 12 in either
    // case.
    const int64_t paymentTypeId =
        data_module::isOnlinePayment(method) ? method.platformId.value_or(method.id) : method.id;
    loading(true);
    const auto repository = repository_;
    auto request = repository->batchSettleBalanceDue(current.payAmount.toStdString(), parameters_.memberId,
                                                     paymentIdentifier, paymentTypeId, tradeNo);
    const auto answer = co_await std::move(request);
    loading(false);
    if (!alive) co_return;
    // Released before the outcome is handled, so after a failure the button works again at once.
    submitting_ = false;
    if (answer.isLeft()) {
        // The page stays open with its state unchanged. A held online payment is still there, and
        // the next submit repeats just the settlement.
        toast(QString::fromStdString(answer.left().message));
        co_return;
    }
    toast(pos_module::PosTexts::current().payment_successful());
    // Fired before the page closes, so whoever listens can reload the member with the new balance.
    core_module::EventHub::fire(MemberRefreshEvent{});
    if (options_.pop) {
        // Leaving is the last step, because it may end the bloc. The value true tells the opener
        // that the balance was paid; going back without paying does not pass through here.
        options_.pop(true);
    } else if (const auto navigator = DI::tryGet<core_module::AppNavigator>()) {
        navigator->pop(QVariant(true));
    }
}

void MemberBalancePaymentBloc::toast(const QString& message) const {
    // A supplied function replaces the app's own toast, so the messages can be caught without a
    // screen.
    if (options_.toast)
        options_.toast(message);
    else
        core_module::showToast(message);
}

void MemberBalancePaymentBloc::loading(bool shown) const {
    // Calls come in pairs, true before the settlement request and false after it, and a supplied
    // function receives both.
    if (options_.loading) {
        options_.loading(shown);
        return;
    }
    if (shown)
        core_module::ToastUtils::showLoading();
    else
        core_module::ToastUtils::dismissLoading();
}

}  // namespace pos_module
