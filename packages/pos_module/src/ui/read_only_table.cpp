#include "pos_module/src/ui/read_only_table.h"

#include <QHeaderView>
#include <QTableView>

namespace pos_module {

void setUpReadOnlyTable(QTableView* table) {
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
}

}  // namespace pos_module
