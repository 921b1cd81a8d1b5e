#pragma once

class QWidget;

namespace core_module {
class LoadingIndicator;
}

namespace pos_module {

// The area of a stock table, its layers stacked: the table at the top, the "nothing here" page and
// the loading indicator in a box of its own (its parent widget).
struct StockTableArea {
    QWidget* area;
    QWidget* empty;
    core_module::LoadingIndicator* loading;
};
StockTableArea stockTableArea(QWidget* table);

}  // namespace pos_module
