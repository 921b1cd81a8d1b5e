/*
 * Builds and refreshes the opening and the closing form of a shift. Each make function assembles a
 * titled card once and returns plain pointers to the widgets that its show function later updates
 * from a bloc state. Typed values therefore come back to the fields from the state, while the
 * buttons are enabled or disabled by its loading status.
 */
#include "pos_module/src/screen/operations/view/shift_handover_forms.h"

#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Starts a card with its layout and title; the callers append below, so the order of their
// addWidget calls is the order on screen.
QVBoxLayout* shiftFormColumn(QWidget* card, const ShiftHandoverCardLook& look, const QString& title) {
    auto* column = core_module::columnLayout(card, look.margins, look.spacing);
    column->addWidget(look.title(title));
    return column;
}

bool shiftFormLoading(const ShiftHandoverState& state) {
    return state.dataStatus == core_module::DataLoadingStatus::loading;
}

}  // namespace

ShiftHandoverOpenForm makeShiftHandoverOpenForm(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                const ShiftHandoverCardLook& look, int margin,
                                                int gapAboveBalance) {
    ShiftHandoverOpenForm form;
    // The holder has no parent here: the caller has to place it in a layout or a parent, which
    // then owns the card and the entry too.
    form.holder = new QWidget;
    auto* outer = new QVBoxLayout(form.holder);
    outer->setContentsMargins(margin, margin, margin, margin);
    form.card = makeShiftHandoverCard(look.name);
    auto* column = shiftFormColumn(form.card, look, pos_module::PosTexts::current().opening_cash());
    form.entry = addShiftHandoverOpenEntry(column, std::move(bloc), gapAboveBalance);
    outer->addWidget(form.card);
    outer->addStretch(1);
    return form;
}

void showShiftHandoverOpenForm(const ShiftHandoverOpenForm& form, std::shared_ptr<ShiftHandoverBloc> bloc,
                               const ShiftHandoverState& state) {
    // The field is rebuilt with the state's own input, so it shows what the bloc holds and not a
    // separate copy.
    form.entry.openingCash->rebuild(shiftOpeningCashParams(std::move(bloc), state.openingCashInput));
    form.entry.openButton->setEnabled(!shiftFormLoading(state));
}

ShiftHandoverCloseForm makeShiftHandoverCloseForm(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                  const ShiftHandoverCardLook& look, int reasonLines,
                                                  const QString& reasonHint, QWidget* extra) {
    const auto s = pos_module::PosTexts::current();
    ShiftHandoverCloseForm form;
    form.card = makeShiftHandoverCard(look.name);
    auto* column = shiftFormColumn(form.card, look, s.closing_handover_confirmation());
    // The bloc is passed as a copy here because the handover button below needs it as well.
    form.cash = addShiftHandoverCashEntry(column, bloc, reasonLines, reasonHint);
    if (extra) column->addWidget(extra);
    form.handoverButton =
        makeShiftHandoverActionButton(s.submit_handover_end_shift(), bloc, ShiftHandoverRequested{});
    column->addWidget(form.handoverButton);
    return form;
}

void showShiftHandoverCloseForm(const ShiftHandoverCloseForm& form, std::shared_ptr<ShiftHandoverBloc> bloc,
                                const ShiftHandoverState& state) {
    // Set before the early return, so the button follows the loading status even while the state
    // has no current shift.
    form.handoverButton->setEnabled(!shiftFormLoading(state));
    // The expected cash comes from the running shift; without one the cash entry keeps what it
    // showed last.
    if (!state.currentShift) return;
    showShiftHandoverCashEntry(form.cash, std::move(bloc), state.actualCashInput, state.handoverReasonInput,
                               state.currentShift->expectedCash());
}

}  // namespace pos_module
