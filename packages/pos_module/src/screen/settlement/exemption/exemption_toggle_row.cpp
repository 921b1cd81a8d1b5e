/*
 * Draws a check box, a label and an amount on one card that reports taps but does not change its
 * own state on them. The owner's onTap decides what a tap means and calls setSelected(), which
 * stores the flag and updates the icon from it.
 */
#include "pos_module/src/screen/settlement/exemption/exemption_toggle_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace pos_module {

using core_module::R;

ExemptionToggleRow::ExemptionToggleRow(Params params, QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 8);
    icon_ = new CellIcon(QStringLiteral("images/checkbox_normal.svg"), {20, 20});
    row->addWidget(icon_);
    row->addWidget(
        new core_module::TextView(params.label + QStringLiteral(": "), R::style().bodyMedium, content));
    // With amountAtEnd the stretch sits between label and amount and pushes the amount to the far
    // edge; otherwise it follows the amount, which then stays beside the label.
    if (params.amountAtEnd) row->addStretch(1);
    row->addWidget(new core_module::TextView(params.amountText, R::style().bodyMedium.bold(), content));
    if (!params.amountAtEnd) row->addStretch(1);
    target_ = new zu_devora_zar::SingleGestureDetector;
    // Each tap flips the choice in the owner, so a quick second tap has to count as well.
    target_->setThrottle(false);
    target_->setChild(new core_module::PavuCard(
        content, {.padding = QMargins(16, 12, 16, 12), .color = R::color().grey10, .borderRadius = 8}));
    target_->setAccessibleName(params.label);
    target_->setOnTap(std::move(params.onTap));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(target_);
    // Runs last because it needs icon_, and it replaces the unchecked picture the icon was created
    // with.
    setSelected(params.selected);
}

void ExemptionToggleRow::setSelected(bool selected) {
    selected_ = selected;
    // iconPath() reads selected_, so the flag has to be stored first.
    icon_->setPath(iconPath());
    icon_->setColor(selected ? R::colorThemeExtension().colors->theme : R::color().text1);
}

QString ExemptionToggleRow::iconPath() const {
    return selected_ ? QStringLiteral("images/checkbox_select.svg")
                     : QStringLiteral("images/checkbox_normal.svg");
}

}  // namespace pos_module
