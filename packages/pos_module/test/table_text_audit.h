#pragma once

#include "pos_module/src/ui/cell/order_list_cell.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTableView>

namespace pos_module::testing {

// The headings and cell texts of an order table that get less room than their text in the table's
// own fonts (the heading bold inside its padding, a cell inside the style's text margins). A cell
// whose tooltip holds its full text may be cut: an ellipsis is then the last resort.
inline QStringList cutOrderTableTexts(const OrderListCell& cell) {
    QStringList cut;
    const QTableView& table = *cell.table();
    const auto* header = table.horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics headingMetrics(bold);
    const QFontMetrics metrics(table.font());
    const int margin = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
    const int grid = table.showGrid() ? 1 : 0;
    const auto* model = cell.model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const int width = header->sectionSize(column);
        const QString heading = model->column(column).heading;
        if (headingMetrics.horizontalAdvance(heading) + 2 * kOrderListHeadingPadding > width)
            cut << QStringLiteral("heading \"%1\" in %2 px").arg(heading).arg(width);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            if (table.indexWidget(index) || text.isEmpty()) continue;
            if (metrics.horizontalAdvance(text) + margin + grid <= width) continue;
            if (index.data(Qt::ToolTipRole).toString() == text) continue;
            cut << QStringLiteral("\"%1\" under \"%2\" in %3 px").arg(text, heading).arg(width);
        }
    }
    return cut;
}

// How many cells are cut with an ellipsis (their tooltip holding the full text).
inline int elidedOrderTableCells(const OrderListCell& cell) {
    const QTableView& table = *cell.table();
    const QFontMetrics metrics(table.font());
    const int margin = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
    int elided = 0;
    for (int column = 0; column < cell.model()->columnCount(); ++column)
        for (int row = 0; row < cell.model()->rowCount(); ++row) {
            const QString text = cell.model()->index(row, column).data().toString();
            if (metrics.horizontalAdvance(text) + margin > table.horizontalHeader()->sectionSize(column))
                ++elided;
        }
    return elided;
}

}  // namespace pos_module::testing
