/*
 * Builds the widgets that the order cancellation dialogs assemble: a warning line, an info box,
 * its rows and a divider. The functions keep no state and return widgets without a parent, so the
 * caller must put each one into a layout or give it a parent.
 */
#include "pos_module/src/ui/dialog/order_cancel_info.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {
// The top byte is the alpha: FF makes the colour opaque.
const QColor kOrderCancelWarningColor = QColor::fromRgba(0xFFF79009u);
}  // namespace

QWidget* makeOrderCancelWarning(const QString& text) {
    auto* warning = new QWidget;
    auto* row = new QHBoxLayout(warning);
    row->setContentsMargins(0, 0, 0, 0);
    // The icon stays level with the first line when the text wraps, and the text's stretch gives
    // it the remaining width.
    row->addWidget(new CellIcon(QStringLiteral("images/warning.svg"), QSizeF(18, 18)), 0, Qt::AlignTop);
    row->addWidget(new core_module::TextView(
                       text, core_module::R::style().bodyMedium.withColor(kOrderCancelWarningColor)),
                   1);
    return warning;
}

// The pointer behind rows is written unchecked, so it must not be null. The layout it receives
// belongs to the box and lives only as long as the box.
QWidget* makeOrderCancelInfoBox(QVBoxLayout** rows) {
    auto* info = new QWidget;
    info->setObjectName(QStringLiteral("orderCancelInfo"));
    info->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and rounding on the box itself; a bare declaration
    // would also reach the rows inside.
    info->setStyleSheet(QStringLiteral("#orderCancelInfo { background: %1; border-radius: 8px; }")
                            .arg(core_module::R::color().backgroundGray.name()));
    auto* column = core_module::columnLayout(info, {12, 12, 12, 12}, 8);
    *rows = column;
    return info;
}

QWidget* makeOrderCancelInfoRow(const QString& label, const QString& value, bool bold) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const auto style = bold ? core_module::R::style().bodyMedium.bold() : core_module::R::style().bodyMedium;
    line->addWidget(new core_module::TextView(label, style));
    line->addStretch(1);
    auto* text = new core_module::TextView(value, style);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Label "Total" and value "5.00" are announced as "Total 5.00".
    text->setAccessibleName(label + QLatin1Char(' ') + value);
    line->addWidget(text);
    return row;
}

QWidget* makeOrderCancelDivider() {
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(core_module::R::color().dividerGray.name()));
    return divider;
}

}  // namespace pos_module
