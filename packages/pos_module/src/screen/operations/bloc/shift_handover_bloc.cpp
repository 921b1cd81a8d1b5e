/*
 * Turns the shift page's events into new states: a handler copies the current state, changes what
 * it needs and emits the copy, with repository calls in between for the events that load or save.
 * The asynchronous handlers take a lifetime token and their own repository pointer before the
 * first co_await, and test the token before they touch the bloc again. Searches and page changes
 * share one load counter, while detail loads match their answer against the request noted in the
 * state. Typed inputs reach the state through their change events first; opening and handover read
 * them from there.
 */
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_module/src/ui/component/toast.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/repository/shift_handover_remote_repository.h"

#include <QRegularExpression>

#include <algorithm>

namespace pos_module {

namespace shift_handover_rules {

// The text is trimmed before matching, and a digit is needed on at least one side of the point: "
// 12", "12.", ".5" and "-3" pass, while ".", "1,000" and "1e3" do not.
bool isCashText(const std::string& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return number.match(QString::fromStdString(text).trimmed()).hasMatch();
}

// Subtracting decimals makes the spelling irrelevant: "100.00" against "100" leaves zero and gives
// false, "99.99" against "100" leaves -0.01 and gives true.
bool hasCashVariance(const std::string& actualCash, const std::string& expectedCash) {
    const auto variance =
        core_module::parseDecimalOrZero(actualCash) - core_module::parseDecimalOrZero(expectedCash);
    return !core_module::isZero(variance);
}

// An absent method and one made of blanks both end as an empty text, which returns the list
// untouched. With "Cash " wanted, a line of " Cash" stays, while lines of "cash" or "Card" go.
template <class Detail>
std::vector<Detail> filterByPaymentMethod(std::vector<Detail> details,
                                          const std::optional<std::string>& method) {
    const auto wanted = method ? QString::fromStdString(*method).trimmed() : QString();
    if (wanted.isEmpty()) return details;
    std::erase_if(details, [&](const Detail& detail) {
        return QString::fromStdString(detail.paymentMethod).trimmed() != wanted;
    });
    return details;
}
// The template's body is visible in this source file only, so a detail type used from another one
// needs its explicit instantiation here, or linking fails.
template std::vector<ShiftOrderDetail> filterByPaymentMethod(std::vector<ShiftOrderDetail>,
                                                             const std::optional<std::string>&);
template std::vector<ShiftRefundDetail> filterByPaymentMethod(std::vector<ShiftRefundDetail>,
                                                              const std::optional<std::string>&);

// The page's counters replace the old ones even with `append`: 20 rows shown plus a second page of
// 5 give 25 rows and pageIndex 2.
ShiftHandoverState applyRecordPage(ShiftHandoverState state, const ShiftRecordPage& page, bool append) {
    if (!append) state.records.clear();
    state.records.insert(state.records.end(), page.records.begin(), page.records.end());
    state.pageIndex = page.pageIndex;
    state.totalSize = page.total;
    state.hasMoreData = page.hasMore;
    return state;
}

}  // namespace shift_handover_rules

namespace {

QString shiftBlocPleaseEnter(const QString& label) {
    return pos_module::PosTexts::current().hint_please_enter() + QLatin1Char(' ') + label;
}

}  // namespace

ShiftHandoverBloc::ShiftHandoverBloc(std::shared_ptr<ShiftHandoverRemoteRepository> repository)
    : BaseBloc(ShiftHandoverState{}), repository_(std::move(repository)) {
    on<ShiftHandoverStarted>(&ShiftHandoverBloc::onStarted);
    on<ShiftOpenRequested>(&ShiftHandoverBloc::onOpenRequested);
    on<ShiftHandoverRequested>(&ShiftHandoverBloc::onHandoverRequested);
    on<ShiftOpeningCashChanged>(&ShiftHandoverBloc::onOpeningCashChanged);
    on<ShiftActualCashChanged>(&ShiftHandoverBloc::onActualCashChanged);
    on<ShiftHandoverReasonChanged>(&ShiftHandoverBloc::onHandoverReasonChanged);
    on<ShiftRecordFilterChanged>(&ShiftHandoverBloc::onRecordFilterChanged);
    on<ShiftRecordSearchRequested>(&ShiftHandoverBloc::onRecordSearchRequested);
    on<ShiftRecordPageChanged>(&ShiftHandoverBloc::onRecordPageChanged);
    on<ShiftRecordDetailRequested>(&ShiftHandoverBloc::onRecordDetailRequested);
    on<ShiftRetailOrderDetailsRequested>(&ShiftHandoverBloc::onRetailOrderDetailsRequested);
    on<ShiftRefundDetailsRequested>(&ShiftHandoverBloc::onRefundDetailsRequested);
}

// Only the status and the old error change, so the shift, the rows and the typed inputs stay in
// the state while a call runs.
void ShiftHandoverBloc::emitLoading() {
    auto next = state();
    next.dataStatus = core_module::DataLoadingStatus::loading;
    next.errorMessage.reset();
    emit(std::move(next));
}

// An empty message shows no toast but still marks the failure; errorMessage then holds an empty
// text rather than nothing.
void ShiftHandoverBloc::emitFailure(const std::string& message) {
    if (!message.empty()) core_module::showToast(QString::fromStdString(message));
    auto next = state();
    next.dataStatus = core_module::DataLoadingStatus::failure;
    next.errorMessage = message;
    emit(std::move(next));
}

// Emits the caller's prepared state instead of a fresh copy of the current one, because the
// lowered loading flag exists only in `prepared`; starting from state() here would leave the
// detail part loading.
void ShiftHandoverBloc::emitDetailFailure(const std::string& message, ShiftHandoverState prepared) {
    if (!message.empty()) core_module::showToast(QString::fromStdString(message));
    prepared.dataStatus = core_module::DataLoadingStatus::failure;
    prepared.errorMessage = message;
    emit(std::move(prepared));
}

// The success counterpart of emitDetailFailure: the caller has already put the answer and the
// lowered loading flag into `next`.
void ShiftHandoverBloc::emitDetailLoaded(ShiftHandoverState next) {
    next.errorMessage.reset();
    next.dataStatus = core_module::DataLoadingStatus::success;
    emit(std::move(next));
}

QCoro::Task<> ShiftHandoverBloc::onStarted(const ShiftHandoverStarted&) {
    const auto alive = lifetime();
    // The local pointer below keeps the repository alive while this coroutine is suspended, even
    // if the bloc is destroyed meanwhile.
    auto repository = repository_;
    emitLoading();
    auto loading = repository->loadCurrentShift();
    auto result = co_await std::move(loading);
    if (!alive) co_return;
    if (result.isLeft()) co_return emitFailure(result.left());
    auto next = state();
    next.dataStatus = core_module::DataLoadingStatus::success;
    next.currentShift = result.right();
    // The count starts at the expected cash, so there is no variance until the cashier types
    // another amount. Finding no shift is a success too, and leaves the count empty.
    next.actualCashInput = next.currentShift ? next.currentShift->expectedCash() : std::string();
    next.handoverReasonInput.clear();
    emit(std::move(next));
}

QCoro::Task<> ShiftHandoverBloc::onOpenRequested(const ShiftOpenRequested&) {
    const auto alive = lifetime();
    auto repository = repository_;
    const auto openingCash = state().openingCashInput;
    // Checked ahead of emitLoading, so an unreadable amount neither reaches the repository nor
    // shows the page as loading.
    if (!shift_handover_rules::isCashText(openingCash))
        co_return emitFailure(
            shiftBlocPleaseEnter(pos_module::PosTexts::current().opening_cash()).toStdString());
    emitLoading();
    auto opening = repository->openShift(openingCash);
    auto result = co_await std::move(opening);
    if (!alive) co_return;
    if (result.isLeft()) co_return emitFailure(result.left());
    auto next = state();
    next.dataStatus = core_module::DataLoadingStatus::success;
    next.currentShift = result.right();
    next.actualCashInput = result.right().expectedCash();
    next.handoverReasonInput.clear();
    next.errorMessage.reset();
    emit(std::move(next));
}

QCoro::Task<> ShiftHandoverBloc::onHandoverRequested(const ShiftHandoverRequested&) {
    const auto alive = lifetime();
    auto repository = repository_;
    // Both inputs are copied before the first co_await, so typing while a call runs does not
    // change the handover being sent.
    const auto actualCash = state().actualCashInput;
    const auto reasonInput = state().handoverReasonInput;
    auto shift = state().currentShift;
    const auto s = pos_module::PosTexts::current();
    // Without a shift in the state the repository is asked for one. What it finds is used for this
    // handover only and is not written to the state.
    if (!shift) {
        auto loading = repository->loadCurrentShift();
        auto loaded = co_await std::move(loading);
        if (!alive) co_return;
        if (loaded.isLeft()) co_return emitFailure(loaded.left());
        shift = loaded.right();
    }
    if (!shift) co_return emitFailure(s.shift_handover_no_active_shift_message().toStdString());
    const auto reason = QString::fromStdString(reasonInput).trimmed().toStdString();
    // A difference demands a reason: with 500 expected, 480 counted and a reason of blanks the
    // handover stops here, before anything is closed. Equal amounts go on without a reason.
    if (shift_handover_rules::hasCashVariance(actualCash, shift->expectedCash()) && reason.empty())
        co_return emitFailure(s.shift_handover_reason_required_message().toStdString());
    emitLoading();
    // A blank reason is passed on as no remark at all, not as an empty text.
    std::optional<std::string> remark;
    if (!reason.empty()) remark = reason;
    auto closing = repository->closeShift(actualCash, *shift, remark);
    auto result = co_await std::move(closing);
    if (!alive) co_return;
    if (result.isLeft()) co_return emitFailure(result.left());
    core_module::showToast(s.shift_handover_successful());
    auto next = state();
    next.dataStatus = core_module::DataLoadingStatus::success;
    next.currentShift.reset();
    next.errorMessage.reset();
    // Emptying the detail parts also removes their request keys, so the answer to a keyed detail
    // request still under way no longer matches and is dropped. The history rows and the filter
    // are kept.
    next.selectedRecordDetail = {};
    next.retailOrderDetails = {};
    next.refundDetails = {};
    next.openingCashInput = "0";
    next.actualCashInput.clear();
    next.handoverReasonInput.clear();
    emit(std::move(next));
}

void ShiftHandoverBloc::onOpeningCashChanged(const ShiftOpeningCashChanged& event) {
    emitWith(&ShiftHandoverState::openingCashInput, event.value);
}

void ShiftHandoverBloc::onActualCashChanged(const ShiftActualCashChanged& event) {
    emitWith(&ShiftHandoverState::actualCashInput, event.value);
}

void ShiftHandoverBloc::onHandoverReasonChanged(const ShiftHandoverReasonChanged& event) {
    emitWith(&ShiftHandoverState::handoverReasonInput, event.value);
}

// Only stores the choice; the rows stay as they are until a search or a page change loads with it.
void ShiftHandoverBloc::onRecordFilterChanged(const ShiftRecordFilterChanged& event) {
    emitWith(&ShiftHandoverState::filter, event.filter);
}

// The member pointer selects the field, so one body serves the text inputs and the filter alike.
// The value is stored as given, and the status and error message stay as they were.
template <class Value>
void ShiftHandoverBloc::emitWith(Value ShiftHandoverState::*field, const Value& value) {
    auto next = state();
    next.*field = value;
    emit(std::move(next));
}

QCoro::Task<> ShiftHandoverBloc::onRecordSearchRequested(const ShiftRecordSearchRequested& event) {
    const auto alive = lifetime();
    auto repository = repository_;
    // A filter in the event wins over the one in the state. The normalized form is both emitted
    // and sent, so the state shows the filter that is really searched.
    const auto filter = event.filter.value_or(state().filter).normalized();
    auto loadingState = state();
    loadingState.dataStatus = core_module::DataLoadingStatus::loading;
    loadingState.errorMessage.reset();
    loadingState.filter = filter;
    emit(std::move(loadingState));
    // If this search takes number 1 and a page change then takes 2, the search's answer finds 1
    // unequal to 2 and is dropped, whether it is a page or a failure.
    const auto load = ++recordLoads_;
    auto loading = repository->loadRecordPage(filter, 1);
    auto result = co_await std::move(loading);
    if (!alive || load != recordLoads_) co_return;
    // the filter stays as it is now: one changed while this search ran is the next search's
    emitRecordPage(result);
}

QCoro::Task<> ShiftHandoverBloc::onRecordPageChanged(const ShiftRecordPageChanged& event) {
    const auto alive = lifetime();
    auto repository = repository_;
    const auto pageIndex = event.pageIndex;
    emitLoading();
    const auto load = ++recordLoads_;
    // The filter is read from the state when the page is asked for, and the number taken above
    // also overtakes a search still running.
    auto loading = repository->loadRecordPage(state().filter, pageIndex);
    auto result = co_await std::move(loading);
    if (!alive || load != recordLoads_) co_return;
    emitRecordPage(result);
}

// Both callers check the load number first. A failure leaves the rows already shown in place; a
// page replaces them, since applyRecordPage is called without `append`.
template <class Answer>
void ShiftHandoverBloc::emitRecordPage(const Answer& answer) {
    if (answer.isLeft()) return emitFailure(answer.left());
    auto next = shift_handover_rules::applyRecordPage(state(), answer.right());
    next.dataStatus = core_module::DataLoadingStatus::success;
    emit(std::move(next));
}

QCoro::Task<> ShiftHandoverBloc::onRecordDetailRequested(const ShiftRecordDetailRequested& event) {
    const auto alive = lifetime();
    auto repository = repository_;
    // The event comes by reference, so its values are copied into the coroutine's own frame, where
    // they stay valid past the co_await.
    const auto request = event;
    auto started = state();
    // Assigning a whole new value also clears the record of the previous request, so old details
    // are not shown under the new id.
    started.selectedRecordDetail = {
        .loading = true, .handoverId = request.handoverId, .requestKey = request.requestKey};
    started.errorMessage.reset();
    emit(std::move(started));
    auto loading = repository->loadRecordDetail(request.handoverId);
    auto result = co_await std::move(loading);
    if (!alive) co_return;
    const auto& detail = state().selectedRecordDetail;
    // A key tells two requests for the same shift apart: after "a" and then "b", the answer to "a"
    // no longer matches. Without a key the shift id decides.
    const bool current = request.requestKey ? detail.requestKey == request.requestKey
                                            : detail.handoverId == request.handoverId;
    if (!current) co_return;
    auto next = state();
    next.selectedRecordDetail.loading = false;
    if (result.isLeft()) co_return emitDetailFailure(result.left(), std::move(next));
    next.selectedRecordDetail.record = result.right();
    emitDetailLoaded(std::move(next));
}

// Not a coroutine itself: it hands on the shared loader's task. The loader takes its values as
// copies, so it does not depend on the event once it has started.
QCoro::Task<> ShiftHandoverBloc::onRetailOrderDetailsRequested(
    const ShiftRetailOrderDetailsRequested& event) {
    return loadPaymentDetails(&ShiftHandoverState::retailOrderDetails, event.handoverId, event.requestKey,
                              event.paymentMethod, &ShiftHandoverRemoteRepository::loadRetailOrderDetails);
}

QCoro::Task<> ShiftHandoverBloc::onRefundDetailsRequested(const ShiftRefundDetailsRequested& event) {
    return loadPaymentDetails(&ShiftHandoverState::refundDetails, event.handoverId, event.requestKey,
                              event.paymentMethod, &ShiftHandoverRemoteRepository::loadRefundDetails);
}

// `part` names the state part to fill and `load` the repository method that fills it, so order and
// refund lines follow the same path. The two must agree on the detail type.
template <class Part, class Load>
QCoro::Task<> ShiftHandoverBloc::loadPaymentDetails(Part ShiftHandoverState::*part, std::string handoverId,
                                                    std::optional<std::string> requestKey,
                                                    std::optional<std::string> paymentMethod, Load load) {
    const auto alive = lifetime();
    auto repository = repository_;
    auto started = state();
    // The fields not named here return to their defaults, which empties the lines of the previous
    // request.
    started.*part = {
        .loading = true, .handoverId = handoverId, .requestKey = requestKey, .paymentMethod = paymentMethod};
    started.errorMessage.reset();
    emit(std::move(started));
    auto loading = ((*repository).*load)(handoverId);
    auto result = co_await std::move(loading);
    if (!alive) co_return;
    // Compared with the state as it is after the wait: a newer keyed request has put its own key
    // there, and this answer must not overwrite that request's part.
    if ((state().*part).requestKey != requestKey) co_return;
    auto next = state();
    (next.*part).loading = false;
    // The repository was asked by shift id alone; the payment method is applied to its answer just
    // below.
    if (result.isLeft()) co_return emitDetailFailure(result.left(), std::move(next));
    (next.*part).details =
        shift_handover_rules::filterByPaymentMethod(std::move(result.right()), paymentMethod);
    emitDetailLoaded(std::move(next));
}

}  // namespace pos_module
