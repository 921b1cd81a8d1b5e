/*
 * Turns a status number into a coloured pill with a text and an optional icon. The constructor
 * chooses text, colours and icon together, then builds the widgets from them; nothing updates the
 * chip later, so a new status needs a new chip.
 */
#include "pos_module/src/screen/cell/etims_status_chip.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/src/screen/cell/cell_icon.h"

#include <QHBoxLayout>

namespace pos_module {

EtimsStatusChip::EtimsStatusChip(std::optional<int64_t> status, bool showIcon, QWidget* parent)
    : QWidget(parent) {
    const auto s = core_module::S::current();
    // These two colours are the ones case 1 keeps; the other cases replace both.
    QColor fill = QColor::fromRgba(0xFFF2F4F7u);
    QColor ink = core_module::R::color().text2;
    // A missing status becomes 0 and so falls into the default case, as pending.
    switch (status.value_or(0)) {
        case 1:
            text_ = s.yet_to_be_pushed();
            break;
        case 2:
            text_ = s.completed();
            fill = core_module::R::color().green1;
            ink = core_module::R::color().green;
            icon_ = QStringLiteral("images/ic_check_circle.svg");
            break;
        case 3:
            text_ = s.failed();
            fill = core_module::R::color().red;
            ink = Qt::white;
            icon_ = QStringLiteral("images/ic_x_circle.svg");
            break;
        default:
            text_ = s.pending_t();
            fill = QColor::fromRgba(0xFFFEF0C7u);
            ink = QColor::fromRgba(0xFFB54708u);
            icon_ = QStringLiteral("images/ic_clock2.svg");
            break;
    }
    // Cleared before the row is built, so iconName matches what is drawn.
    if (!showIcon) icon_.clear();
    setObjectName(QStringLiteral("EtimsStatusChip"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#EtimsStatusChip { background: %1; border-radius: 10px; }").arg(fill.name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 2);
    row->setSpacing(4);
    if (!icon_.isEmpty()) row->addWidget(new CellIcon(icon_, QSizeF(14, 14), ink));
    row->addWidget(new core_module::TextView(text_, core_module::R::style().bodySmall.withColor(ink)));
    // Maximum keeps the pill from growing wider than its content.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

}  // namespace pos_module
