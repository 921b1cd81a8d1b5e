#include "pos_module/src/ui/table_cell_box.h"

#include <QHBoxLayout>
#include <QWidget>

namespace pos_module {

QWidget* tableCellBox(QWidget* content, const QString& tooltip, TableCellWidth width) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 0, 8, 0);
    const bool fill = width == TableCellWidth::fill;
    row->addWidget(content, fill ? 1 : 0, Qt::AlignLeft | Qt::AlignVCenter);
    if (!fill) row->addStretch(1);
    if (!tooltip.isEmpty()) box->setToolTip(tooltip);
    return box;
}

}  // namespace pos_module
