#pragma once

class QTableView;

namespace core_module {

// Makes a table's rows reachable by keyboard, as every list of the program is:
// - the table is one Tab stop (a click leaves the focus where it was); coming in, the first row is
//   the current one;
// - the arrows, Home, End, Page Up and Page Down move the current row, which wears a ring and comes
//   into view, also where the page around the table scrolls instead of the table;
// - Enter and Space tap the current row as a press on it does (pressed, then clicked);
// - the current cell is what a screen reader hears as focused.
// Call it once the view has its model.
void makeRowsKeyboardReachable(QTableView& view);

// Whether `view` was made so (its rows are a stop of the keyboard's round).
bool rowsKeyboardReachable(const QTableView& view);

}  // namespace core_module
