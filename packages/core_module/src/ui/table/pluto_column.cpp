/*
 * Builds the column and row objects a grid shows and divides free width among the flex columns.
 * Widths are written into the shared column objects, so every holder of the same objects sees the
 * new values.
 */
#include "core_module/src/ui/table/pluto_column.h"

#include <algorithm>

namespace core_module {

namespace {

const PlutoColumnPro* plutoFlexColumn(const PlutoColumnRef& column) {
    const auto* pro = dynamic_cast<const PlutoColumnPro*>(column.get());
    return pro && pro->flex() ? pro : nullptr;
}

}  // namespace

PlutoColumnList plutoFlexColumns(const std::vector<PlutoFlexColumn>& columns) {
    PlutoColumnList list;
    for (const auto& column : columns)
        list.append(std::make_shared<PlutoColumnPro>(
            PlutoColumnPro::Params{.title = column.title,
                                   .field = QString::fromLatin1(column.field),
                                   .renderer = column.renderer,
                                   .flex = column.flex}));
    return list;
}

void computeFlexColumnWidths(const PlutoColumnList& columns, std::optional<qreal> maxWidth) {
    if (!maxWidth) return;
    qreal flexTotal = 0, fixedTotal = 0;
    for (const auto& column : columns) {
        if (const auto* pro = plutoFlexColumn(column)) {
            // A hidden flex column counts in neither sum, so the shown ones divide its share among
            // themselves.
            if (!pro->hide()) flexTotal += *pro->flex();
        } else {
            fixedTotal += column->width();
        }
    }
    if (flexTotal <= 0) return;
    const qreal share = *maxWidth - fixedTotal;
    for (const auto& column : columns) {
        const auto* pro = plutoFlexColumn(column);
        if (!pro || pro->hide()) continue;
        // With maxWidth 1000, 200 of it fixed, and flex 1 and 3, the share is 800 and the columns
        // get 200 and 600. The minimum also catches a negative share, so the widths together can
        // exceed maxWidth.
        column->setWidth(std::max(kPlutoFlexMinWidth, share * *pro->flex() / flexTotal));
    }
}

QList<PlutoRowRef> makePlutoRows(const PlutoColumnList& columns, const QList<QVariantMap>& rows) {
    QSet<QString> shown;
    for (const auto& column : columns) shown.insert(column->field());
    QList<PlutoRowRef> out;
    out.reserve(rows.size());
    for (const auto& record : rows) {
        auto row = std::make_shared<PlutoRow>();
        for (auto it = record.cbegin(); it != record.cend(); ++it)
            row->cells.insert(it.key(), shown.contains(it.key()) ? it.value().toString() : QString());
        out << row;
    }
    return out;
}

}  // namespace core_module
