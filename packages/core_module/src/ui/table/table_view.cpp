/*
 * Shows records in a PlutoGrid and keeps the grid in step with the parameters. Column widths are
 * computed first, grid rows are made from the columns and records, and the grid receives both; its
 * load event then hands over the state manager, through which later rebuilds replace columns and
 * rows. Column and row objects are shared with the grid, so widths and marks changed here need a
 * refresh or a notification to be seen. TableViewPro wraps this view and feeds its own width in as
 * the constraint.
 */
#include "core_module/src/ui/table/table_view.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/table/pluto_grid.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace core_module {

// columns_ is copied from params_, which relies on params_ being declared before it.
TableView::TableView(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), columns_(params_.columns) {
    computeColumns(false);  // no grid yet: only the widths
    gridRows_ = makePlutoRows(columns_, params_.rows);
    PlutoGridStyle style;
    style.oddRowColor = Qt::white;
    style.evenRowColor = R::color().backgroundGray;
    style.headerColor = R::color().tableHeader;
    style.checkedColor = colorsOf(*this)->theme5;
    style.rowHeight = kRowExtent;
    style.columnHeight = kRowExtent;
    grid_ = new PlutoGrid(
        {.columns = columns_,
         .rows = gridRows_,
         .style = style,
         .autoSizeMode = params_.autoSizeMode,
         .onLoaded = [this](PlutoGridStateManager* m) { onLoaded(m); },
         .onSelected = [this](int rowIdx, const PlutoRowRef& row) { onSelected(rowIdx, row); }});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(grid_);
    applyHeight();
    grid_->load();
}

TableView::~TableView() = default;

void TableView::rebuild(Params params) {
    // Both comparisons have to run before params_ is overwritten below.
    const bool newColumns = params.columns != params_.columns;
    const bool newRows = params.rows != params_.rows;
    params_ = std::move(params);
    if (newColumns) {
        columns_ = params_.columns;
        computeColumns(false);
    }
    // cell texts depend on which fields the columns show, so new columns make the rows again
    if (newRows || newColumns) {
        gridRows_ = makePlutoRows(columns_, params_.rows);
        if (stateManager_) {
            stateManager_->removeAllRows();
            stateManager_->appendRows(gridRows_);
        }
    }
    // Runs even if columns and rows are the same, since the constraints may have changed; it
    // updates widths on the column objects already in the grid, and refreshColumns lays them out.
    computeColumns(true);
    grid_->refreshColumns();
    applyHeight();
}

void TableView::setConstraints(std::optional<QSizeF> constraints) {
    params_.constraints = constraints;
    computeColumns(true);
    grid_->refreshColumns();
}

// With justCalc, or before the grid has loaded, only the widths are computed; otherwise the grid's
// columns are also replaced by columns_.
void TableView::computeColumns(bool justCalc) {
    computeFlexColumnWidths(
        columns_, params_.constraints ? std::optional<qreal>(params_.constraints->width()) : std::nullopt);
    if (justCalc || !stateManager_) return;
    // A copy, because columns() returns a reference to the very list that removeColumns is about
    // to change.
    const PlutoColumnList current = stateManager_->columns();
    stateManager_->removeColumns(current);
    stateManager_->insertColumns(0, columns_);
}

void TableView::applyHeight() {
    // The extra one is the header: 5 records give 6 x 40 = 240 pixels, and no records leave the
    // header's 40.
    setFixedHeight(int(params_.rows.size() + 1) * kRowExtent);
}

void TableView::onLoaded(PlutoGridStateManager* manager) {
    stateManager_ = manager;
    if (params_.checkFirstRow && !manager->rows().isEmpty()) manager->setRowChecked(0, true, true);
}

void TableView::onSelected(int rowIdx, const PlutoRowRef& row) {
    // Clearing all marks first keeps a single row marked. The marks are written straight to the
    // shared rows, so the manager must be notified to repaint; the callback comes last and finds
    // the new mark in place.
    for (const auto& r : gridRows_) r->checked = false;
    row->checked = true;
    if (stateManager_) stateManager_->notifyListeners();
    if (params_.onSelected) params_.onSelected(rowIdx);
}

TableViewPro::TableViewPro(Params params, QWidget* parent) : QWidget(parent) {
    view_ = new TableView(viewParams(std::move(params)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view_);
}

// The constraint takes the widget's width at the time of the call, and resizeEvent passes on later
// widths. QWIDGETSIZE_MAX leaves the height practically unbounded.
TableView::Params TableViewPro::viewParams(Params params) const {
    return {.columns = std::move(params.columns),
            .rows = std::move(params.rows),
            .onSelected = std::move(params.onSelected),
            .autoSizeMode = PlutoAutoSizeMode::none,
            .constraints = QSizeF(width(), QWIDGETSIZE_MAX),
            .checkFirstRow = params.checkFirstRow};
}

void TableViewPro::rebuild(Params params) {
    view_->rebuild(viewParams(std::move(params)));
}

void TableViewPro::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Recomputes the flex widths for the new width without replacing columns or rows, so marks
    // survive a resize.
    view_->setConstraints(QSizeF(event->size().width(), QWIDGETSIZE_MAX));
}

}  // namespace core_module
