/*
 * Assembles the date row from the look it is given and returns the row together with pointers to
 * its picker and time label, so that the caller can reach them later.
 */
#include "pos_module/src/screen/cashier/view/cart_date_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>

namespace pos_module {

// The row is returned without a parent, so the caller has to place it; picker and time live inside
// it and go when it goes. look.pickerGround must not be null and must not have a layout yet,
// because one is installed on it here. The time label starts out empty.
CartDateRow cartDateRow(const CartDateRowLook& look, std::function<void()> onTap) {
    using core_module::R;
    const auto s = pos_module::PosTexts::current();
    CartDateRow date;
    date.row = new QWidget;
    date.row->setObjectName(QStringLiteral("dateRow"));
    auto* line = new QHBoxLayout(date.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(look.spacing);
    line->addWidget(new CellIcon(look.calendarIcon, QSizeF(18, 18), R::color().text2));
    line->addWidget(new QLabel(s.date() + QStringLiteral(":")));
    if (look.pickerAtEnd) line->addStretch(1);

    look.pickerGround->setMinimumHeight(core_module::kMinTouchTarget);
    auto* pickerRow = new QHBoxLayout(look.pickerGround);
    pickerRow->setContentsMargins(look.pickerMargins);
    date.time = new QLabel;
    pickerRow->addWidget(date.time);
    pickerRow->addWidget(
        new CellIcon(QStringLiteral("images/arrow_down.svg"), QSizeF(14, 14), R::color().text2));
    date.picker = new zu_devora_zar::SingleGestureDetector;
    date.picker->setObjectName(look.pickerName);
    date.picker->setChild(look.pickerGround);
    date.picker->setAccessibleName(s.date());
    date.picker->setOnTap(std::move(onTap));
    line->addWidget(date.picker);
    return date;
}

}  // namespace pos_module
