/*
 * Works out what a table cell says and how wide the scrolling columns are; neither function keeps
 * any state.
 */
#include "core_module/src/ui/table/pavu_table_column.h"

namespace core_module {

QString pavuTableCellText(const PavuTableColumn& column, int rowIndex, const PavuTableRow& row) {
    QString text;
    if (column.textBuilder)
        text = column.textBuilder(rowIndex, row);
    else if (const auto it = row.constFind(column.field); it != row.cend() && it->isValid() && !it->isNull())
        text = it->toString();
    return text.isEmpty() ? kPavuTablePlaceholder : text;
}

std::vector<qreal> pavuScrollingColumnWidths(const std::vector<PavuTableColumn>& columns, qreal available) {
    std::vector<qreal> widths;
    qreal sum = 0;
    for (const auto& c : columns) {
        widths.push_back(c.width.value_or(kPavuTableDefaultColumnWidth));
        sum += widths.back();
    }
    // Widths of 100 and none given with 360 available: the sum is 180, so they double to 200 and
    // 160. A zero sum is never divided by.
    if (sum > 0 && sum < available)
        for (auto& w : widths) w *= available / sum;
    return widths;
}

}  // namespace core_module
