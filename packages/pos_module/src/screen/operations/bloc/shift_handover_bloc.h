#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_event.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_state.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace pos_module {

class ShiftHandoverRemoteRepository;

// The shift page's state: the cashier's current shift, opening and handing over, the typed inputs,
// the history and the three detail parts of the dialogs. Handlers are not serialised: each builds
// its next state from the state current when it emits, and a detail answer is applied only while
// its request key is still the latest.
class ShiftHandoverBloc : public core_module::BaseBloc<ShiftHandoverEvent, ShiftHandoverState> {
public:
    explicit ShiftHandoverBloc(std::shared_ptr<ShiftHandoverRemoteRepository> repository);

    ShiftHandoverRemoteRepository& repository() const { return *repository_; }

private:
    QCoro::Task<> onStarted(const ShiftHandoverStarted& event);
    QCoro::Task<> onOpenRequested(const ShiftOpenRequested& event);
    QCoro::Task<> onHandoverRequested(const ShiftHandoverRequested& event);
    void onOpeningCashChanged(const ShiftOpeningCashChanged& event);
    void onActualCashChanged(const ShiftActualCashChanged& event);
    void onHandoverReasonChanged(const ShiftHandoverReasonChanged& event);
    void onRecordFilterChanged(const ShiftRecordFilterChanged& event);
    QCoro::Task<> onRecordSearchRequested(const ShiftRecordSearchRequested& event);
    QCoro::Task<> onRecordPageChanged(const ShiftRecordPageChanged& event);
    QCoro::Task<> onRecordDetailRequested(const ShiftRecordDetailRequested& event);
    QCoro::Task<> onRetailOrderDetailsRequested(const ShiftRetailOrderDetailsRequested& event);
    QCoro::Task<> onRefundDetailsRequested(const ShiftRefundDetailsRequested& event);

    // Loads a shift's order or refund lines into `part`; an answer a later request overtook is dropped.
    template <class Part, class Load>
    QCoro::Task<> loadPaymentDetails(Part ShiftHandoverState::*part, std::string handoverId,
                                     std::optional<std::string> requestKey,
                                     std::optional<std::string> paymentMethod, Load load);

    // The state with one field changed, as typed or chosen.
    template <class Value>
    void emitWith(Value ShiftHandoverState::*field, const Value& value);
    // A loaded history page into the state, or its failure.
    template <class Answer>
    void emitRecordPage(const Answer& answer);
    void emitLoading();
    void emitFailure(const std::string& message);
    void emitDetailFailure(const std::string& message, ShiftHandoverState prepared);
    void emitDetailLoaded(ShiftHandoverState next);

    std::shared_ptr<ShiftHandoverRemoteRepository> repository_;
    // Counts the record loads begun (searches and page changes): the answer of one that a later
    // load has overtaken is dropped, so the list shows what was asked last.
    unsigned long long recordLoads_ = 0;
};

// Rules of the bloc that need no event loop.
namespace shift_handover_rules {
// Whether a typed cash amount reads as a decimal number (an empty text or a lone sign does not).
bool isCashText(const std::string& text);
// Whether the counted cash differs from the expected cash, compared exactly without rounding; an
// empty, "null" or unreadable count reads as 0.
bool hasCashVariance(const std::string& actualCash, const std::string& expectedCash);
// The detail lines of one payment method (trimmed, case counts); all of them for a blank method.
template <class Detail>
std::vector<Detail> filterByPaymentMethod(std::vector<Detail> details,
                                          const std::optional<std::string>& method);
// The history part of the state replaced by the page (appended to the rows shown with `append`).
ShiftHandoverState applyRecordPage(ShiftHandoverState state, const ShiftRecordPage& page,
                                   bool append = false);
}  // namespace shift_handover_rules

}  // namespace pos_module
