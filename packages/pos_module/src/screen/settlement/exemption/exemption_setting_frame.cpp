/*
 * Holds the state the exemption layouts work on and the parts that act on it. The choice starts
 * from values_.isExempt, each tap on the toggle row flips it, and Confirm sends it back with the
 * tax amount. A subclass places the toggle row, the list and the buttons from its own constructor.
 */
#include "pos_module/src/screen/settlement/exemption/exemption_setting_frame.h"

#include "core_base/src/helper/money_formatter.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/settlement/exemption/exemption_toggle_row.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

// isSelected_ is read from values_, not from the parameter, which is already moved from by then;
// values_ must stay declared before it.
ExemptionSettingFrame::ExemptionSettingFrame(int width, ExemptionSettingValues values, QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().exemption_settings(), .width = width}, parent),
      values_(std::move(values)),
      isSelected_(values_.isExempt) {}

void ExemptionSettingFrame::addToggleRow(const QString& label, bool amountAtEnd) {
    toggle_ = new ExemptionToggleRow({.label = label,
                                      .amountText = core_module::MoneyFormatter::format(values_.taxAmount),
                                      .selected = isSelected_,
                                      .amountAtEnd = amountAtEnd,
                                      .onTap = [this] {
                                          // The frame owns the choice and the row only draws it,
                                          // so the two are updated together.
                                          isSelected_ = !isSelected_;
                                          toggle_->setSelected(isSelected_);
                                      }});
    body()->addWidget(toggle_);
}

QScrollArea* ExemptionSettingFrame::whiteListScroll(QWidget* list, const QString& name) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    // the list sits on the white dialog, not on the window's grey
    list->setObjectName(name + QStringLiteral("List"));
    scroll->viewport()->setObjectName(name + QStringLiteral("Viewport"));
    // For "exemptionDesk" the selectors are #exemptionDeskViewport and #exemptionDeskList, so the
    // white background does not spread to the rows inside.
    scroll->setStyleSheet(QStringLiteral("#%1Viewport, #%1List { background: white; }").arg(name));
    return scroll;
}

QWidget* ExemptionSettingFrame::makeConfirmButton() {
    confirm_ = makePosDialogFilledButton(pos_module::PosTexts::current().confirm_t(), [this] {
        // The choice is read when the button is tapped, not when it is made.
        closeThen(QVariant::fromValue(ExemptionSettingResult{isSelected_, values_.taxAmount}));
    });
    return confirm_;
}

}  // namespace pos_module
