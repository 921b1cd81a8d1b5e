#include "pos_module/src/screen/serial_selector/serial_cell.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/src/screen/cell/cell_icon.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>

namespace pos_module {

namespace {
constexpr int kSerialCellTrash = 20;
}

SerialCell::SerialCell(QString serialNo, std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent), serialNo_(std::move(serialNo)) {
    using core_module::R;
    setObjectName(QStringLiteral("SerialCell"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#SerialCell { background: %1; border-radius: 4px; }")
                      .arg(QColor::fromRgba(0xFFF5F6F8u).name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    auto* number = new core_module::TextView(serialNo_, R::style().bodyMedium);
    number->setObjectName(QStringLiteral("serialCellNumber"));
    row->addWidget(number, 1);
    auto* trash = new zu_devora_zar::SingleGestureDetector;
    trash->setObjectName(QStringLiteral("serialCellDelete"));
    trash->setThrottle(false);
    trash->setAccessibleName(core_module::S::current().delete_() + QLatin1Char(' ') + serialNo_);
    trash->setChild(new CellIcon(QStringLiteral("images/trash.svg"), {kSerialCellTrash, kSerialCellTrash}));
    trash->setFixedSize(kSerialCellTrash, kSerialCellTrash);
    trash->setCursor(Qt::PointingHandCursor);
    trash->setOnTap(std::move(onDelete));
    row->addWidget(trash);
    delete_ = trash;
}

}  // namespace pos_module
