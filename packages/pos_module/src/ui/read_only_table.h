#pragma once

class QTableView;

namespace pos_module {

// Sets a table up to be read only: no row header and no grid, one elided line a cell, nothing to
// select, edit or focus.
void setUpReadOnlyTable(QTableView* table);

}  // namespace pos_module
