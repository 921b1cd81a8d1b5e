#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace core_module {

enum class PavuColumnFrozen { none, start, end };

// One record of a table: field key to value.
using PavuTableRow = QVariantMap;

// How one column of PavuTable looks. A frozen column's field also names its linked vertical
// scroller, so it must be unique among the frozen columns.
struct PavuTableColumn {
    // Selects the cell's row without reporting a tap.
    using Select = std::function<void()>;

    QString title;
    QString field;
    std::optional<qreal> width;
    PavuColumnFrozen frozen = PavuColumnFrozen::none;
    std::function<QWidget*(int rowIndex, const PavuTableRow& row, Select select)> cellBuilder;
    std::function<QWidget*(Select select)> titleBuilder;
    std::function<QString(int rowIndex, const PavuTableRow& row)> textBuilder;
    bool showTooltip = false;
};

// Empty cells and empty built texts show this.
inline const QString kPavuTablePlaceholder = QStringLiteral("--");
// A scrolling column without a width.
constexpr qreal kPavuTableDefaultColumnWidth = 80;

// The text of a body cell: the column's textBuilder, else the value under its field; empty
// gives the placeholder.
QString pavuTableCellText(const PavuTableColumn& column, int rowIndex, const PavuTableRow& row);

// Widths of the scrolling columns for the available width: their own (80 without one),
// stretched to fill exactly when together they are narrower, else left alone.
std::vector<qreal> pavuScrollingColumnWidths(const std::vector<PavuTableColumn>& columns, qreal available);

}  // namespace core_module
