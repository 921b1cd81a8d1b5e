/*
 * Builds the popup's table as a stack of widgets: a bold, tinted header row, then for each item a
 * thin divider and a row of texts. rowTexts turns an item into its four strings and
 * promotionPopupRow lays out any such list, header included, so the two must keep the same column
 * order. Everything is built once in the constructor and no item is kept afterwards.
 */
#include "pos_module/src/screen/order_detail/dialog/promotion_popup_view.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/src/entity/promotion_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/order_detail/dialog/order_detail_line_sums.h"

#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Every row has a grid of its own, so the shared margins, spacing and equal stretch are what line
// the cells up under the header. A text added to the header needs its counterpart in rowTexts, or
// the columns shift.
QWidget* promotionPopupRow(const QStringList& texts, bool header) {
    auto* row = new QWidget;
    row->setObjectName(header ? QStringLiteral("promotionPopupHeader") : QStringLiteral("promotionPopupRow"));
    if (header) {
        row->setAttribute(Qt::WA_StyledBackground);
        // The id selector limits the background to the row itself and keeps it off the text cells
        // inside.
        row->setStyleSheet(QStringLiteral("#promotionPopupHeader { background: %1; }")
                               .arg(core_module::R::color().tableHeader.name()));
    }
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(8);
    const auto style = header ? core_module::R::style().bodySmall.bold() : core_module::R::style().bodySmall;
    for (int column = 0; column < texts.size(); ++column) {
        auto* cell = new core_module::TextView(texts[column], style);
        cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(cell, 0, column);
        grid->setColumnStretch(column, 1);
    }
    return row;
}

}  // namespace

QStringList PromotionPopupView::rowTexts(const data_module::PromotionBundledItem& item, int64_t count,
                                         int64_t promotionType) {
    QStringList serials;
    // An unset serial list and an empty one end the same way, as "--"; several serials stand one
    // under the other in their cell.
    for (const auto& serial : item.serial.value_or(std::vector<std::string>{}))
        serials << QString::fromStdString(serial);
    // Trimming removes the space left behind when the item has no unit name.
    const QString quantity =
        (QString::number(item.qty) + QStringLiteral(" ") + QString::fromStdString(item.unitName)).trimmed();
    // For a bundle line qty is per bundle: qty 2 on a line with count 3 shows a total of 6. With
    // any other promotion type count is ignored and the total stays 2.
    const int64_t total = promotionType == order_code::kBundleLine ? item.qty * count : item.qty;
    return {QString::fromStdString(item.name),
            serials.isEmpty() ? QStringLiteral("--") : serials.join(QLatin1Char('\n')), quantity,
            QString::number(total)};
}

PromotionPopupView::PromotionPopupView(const std::vector<data_module::PromotionBundledItem>& items,
                                       int64_t count, int64_t promotionType, QWidget* parent)
    : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("PromotionPopupView"));
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(promotionPopupRow(
        {s.item_name(), s.serial_no(), s.qty() + QStringLiteral("/") + s.uom(), s.total_quantity()}, true));
    // The divider goes in before its row, so the first one also separates the header from the
    // items, and no line follows the last row.
    for (const auto& item : items) {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color: #EBEEF5;"));
        column->addWidget(line);
        column->addWidget(promotionPopupRow(rowTexts(item, count, promotionType), false));
    }
}

}  // namespace pos_module
