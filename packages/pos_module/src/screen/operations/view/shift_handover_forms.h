#pragma once

#include "pos_module/src/screen/operations/view/shift_handover_views.h"

#include <QMargins>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace core_module {
class PrimaryButton;
}

namespace pos_module {

class ShiftHandoverBloc;
struct ShiftHandoverState;

// The two forms of the cashier's current shift, built alike by the narrow layout and the wide tab;
// each screen gives its own look.

// How a form's white card looks on its screen: its name, its inner margins and spacing (negative:
// the style's), and its bold title.
struct ShiftHandoverCardLook {
    QString name;
    QMargins margins;
    int spacing = -1;
    std::function<QLabel*(const QString&)> title;
};

// While no shift runs: "Opening Cash" over the opening entry in the card, in a holder `margin` in
// from its sides whose height below the card stays empty.
struct ShiftHandoverOpenForm {
    QWidget* holder = nullptr;
    QWidget* card = nullptr;
    ShiftHandoverOpenEntry entry;
};
ShiftHandoverOpenForm makeShiftHandoverOpenForm(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                const ShiftHandoverCardLook& look, int margin,
                                                int gapAboveBalance);
// The typed opening cash; the button waits while the bloc loads.
void showShiftHandoverOpenForm(const ShiftHandoverOpenForm& form, std::shared_ptr<ShiftHandoverBloc> bloc,
                               const ShiftHandoverState& state);

// With a running shift: the closing title over the closing cash entry, the screen's own `extra`
// under it (when given), and the handover button, in the card.
struct ShiftHandoverCloseForm {
    QWidget* card = nullptr;
    ShiftHandoverCashEntry cash;
    core_module::PrimaryButton* handoverButton = nullptr;
};
ShiftHandoverCloseForm makeShiftHandoverCloseForm(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                  const ShiftHandoverCardLook& look, int reasonLines,
                                                  const QString& reasonHint, QWidget* extra = nullptr);
// The typed cash and reason against the running shift's expected cash; the button waits while the
// bloc loads.
void showShiftHandoverCloseForm(const ShiftHandoverCloseForm& form, std::shared_ptr<ShiftHandoverBloc> bloc,
                                const ShiftHandoverState& state);

}  // namespace pos_module
