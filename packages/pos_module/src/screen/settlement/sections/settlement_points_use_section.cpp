/*
 * Shows the points to spend, their amount and a pen that asks for a change, in one row on a grey
 * card. The row is built once from Params; a tap on the pen only calls onTap, and the section does
 * not alter its own numbers, so new points need a new section.
 */
#include "pos_module/src/screen/settlement/sections/settlement_points_use_section.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/settlement/view/settlement_line.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace pos_module {

using core_module::R;
using core_module::TextView;

SettlementPointsUseSection::SettlementPointsUseSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // When not visible, pointsRow is not called: the card holds an empty widget, pen_ stays null
    // and texts() has no row to read. The padded card itself is still added.
    card_ = new core_module::PavuCard(params_.visible ? pointsRow() : new QWidget,
                                      {.padding = QMargins(16, 16, 16, 16), .color = R::color().grey10});
    card_->setObjectName(QStringLiteral("pointsUseCard"));
    column->addWidget(card_);
}

// Besides returning the row, this sets pen_, so it must run at most once per section.
QWidget* SettlementPointsUseSection::pointsRow() {
    const auto s = pos_module::PosTexts::current();
    const QColor theme = R::colorThemeExtension().colors->theme;
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 0);
    row->addWidget(new TextView(withColon(s.points_to_use()), R::style().bodyMedium, content));
    // Three text views form one bracket so that only the number is bold and coloured: 120 points
    // give "(", then "120 ", then the unit with ")". With 0 points the bracket is left out.
    if (params_.points > 0) {
        row->addWidget(new TextView(QStringLiteral("("), R::style().bodyMedium, content));
        row->addWidget(new TextView(QString::number(params_.points) + QLatin1Char(' '),
                                    R::style().bodyMedium.bold().withColor(theme), content));
        row->addWidget(new TextView(s.pts() + QLatin1Char(')'), R::style().bodyMedium, content));
    }
    row->addStretch(1);
    // For whole numbers this is the same condition as for the bracket, so points and amount appear
    // or disappear together. The label and the pen stay, which lets the cashier enter points
    // starting from 0.
    if (params_.points >= 1)
        row->addWidget(new TextView(core_module::formatCurrency(std::string_view(params_.amount)),
                                    R::style().bodyMedium.withColor(R::color().text2), content));
    row->addSpacing(8);
    pen_ = new zu_devora_zar::SingleGestureDetector(content);
    pen_->setChild(new core_module::PavuCard(new CellIcon(QStringLiteral("images/pen.svg"), {12, 12}, theme),
                                             {.padding = QMargins(6, 4, 6, 4),
                                              .color = theme.lighter(190),
                                              .borderRadius = R::radius().radius4,
                                              .border = core_module::BoxBorder{theme, 0.5}}));
    // The pen is only a picture, so the row's label is given to it as the name that assistive
    // tools read.
    pen_->setAccessibleName(s.points_to_use());
    // The callback is looked up at the tap, and an empty one makes the pen do nothing.
    pen_->setOnTap([this] {
        if (params_.onTap) params_.onTap();
    });
    // drawn as a small pen, pressed as a finger's square
    row->addWidget(new core_module::TouchTargetSlot(pen_));
    return content;
}

// Gathered from the card, so the bracket comes back as three separate entries and not as one text.
QStringList SettlementPointsUseSection::texts() const {
    return visibleTexts(card_);
}

}  // namespace pos_module
