/*
 * Builds one row from left to right: the number, a note when the number is missing from the store,
 * and the trash icon. Everything is laid out in the constructor, and the caller's onDelete is
 * handed to the icon, so the cell itself does not change on a tap.
 */
#include "pos_module/src/screen/serial_selector/serial_cell.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>

namespace pos_module {

namespace {
constexpr int kSerialCellTrash = 20;
}

SerialCell::SerialCell(Entry entry, std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent), entry_(std::move(entry)) {
    using core_module::R;
    // The style sheet below selects by this name, which keeps the background off the child
    // widgets.
    setObjectName(QStringLiteral("SerialCell"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    // name() drops the alpha byte and yields "#f5f6f8".
    setStyleSheet(QStringLiteral("#SerialCell { background: %1; border-radius: 4px; }")
                      .arg(QColor::fromRgba(0xFFF5F6F8u).name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    const QColor colour = entry_.exists ? R::color().text2 : R::color().red;
    number_ = new core_module::TextView(entry_.serialNo, R::style().bodyMedium.withColor(colour));
    number_->setObjectName(QStringLiteral("serialCellNumber"));
    if (entry_.exists) {
        // The stretch lets the number fill the row and pushes the icon to the right edge; for a
        // missing number the note takes that stretch instead.
        row->addWidget(number_, 1);
    } else {
        row->addWidget(number_);
        missing_ = new core_module::TextView(pos_module::PosTexts::current().does_not_exist(),
                                             R::style().bodyMedium.withColor(colour));
        missing_->setObjectName(QStringLiteral("serialCellMissing"));
        row->addWidget(missing_, 1);
    }
    auto* trash = new zu_devora_zar::SingleGestureDetector;
    trash->setObjectName(QStringLiteral("serialCellDelete"));
    trash->setThrottle(false);
    trash->setAccessibleName(pos_module::PosTexts::current().delete_() + QLatin1Char(' ') + entry_.serialNo);
    trash->setChild(new CellIcon(QStringLiteral("images/trash.svg"), {kSerialCellTrash, kSerialCellTrash}));
    trash->setFixedSize(kSerialCellTrash, kSerialCellTrash);
    trash->setCursor(Qt::PointingHandCursor);
    trash->setOnTap(std::move(onDelete));
    row->addWidget(trash);
    delete_ = trash;
}

}  // namespace pos_module
