#pragma once

#include "core_module/src/ui/table/pluto_column.h"

#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

namespace core_module {

class PlutoGrid;
class PlutoGridStateManager;

// Records in the data grid, set up alike on every screen: no borders, white and light grey rows,
// a bold small header, one tap marks a row and reports its index. The view is exactly as tall
// as its header and rows, (records + 1) x kRowExtent, so the page around it scrolls.
class TableView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowExtent = 40;

    struct Params {
        PlutoColumnList columns;
        QList<QVariantMap> rows;
        std::function<void(int rowIdx)> onSelected;
        PlutoAutoSizeMode autoSizeMode = PlutoAutoSizeMode::scale;
        // Their maximum width is what the flex columns share.
        std::optional<QSizeF> constraints;
        bool checkFirstRow = false;
    };

    explicit TableView(Params params, QWidget* parent = nullptr);
    ~TableView() override;

    // The screen's rebuild: new columns are computed and replace the grid's, new rows replace
    // its rows (and their marks); the flex widths follow the constraints on every rebuild.
    void rebuild(Params params);
    void setConstraints(std::optional<QSizeF> constraints);

    const PlutoColumnList& columns() const { return columns_; }
    const QList<PlutoRowRef>& gridRows() const { return gridRows_; }
    // Null until the grid has reported that it loaded.
    PlutoGridStateManager* stateManager() const { return stateManager_; }
    PlutoGrid* grid() const { return grid_; }

private:
    void computeColumns(bool justCalc);
    void onLoaded(PlutoGridStateManager* manager);
    void onSelected(int rowIdx, const PlutoRowRef& row);
    void applyHeight();

    Params params_;
    PlutoColumnList columns_;
    QList<PlutoRowRef> gridRows_;
    PlutoGridStateManager* stateManager_ = nullptr;
    PlutoGrid* grid_ = nullptr;
};

// A TableView laid out with its parent's width as constraints, so flex columns share what the
// fixed ones leave; columns keep their widths (no auto-size).
class TableViewPro : public QWidget {
    Q_OBJECT
public:
    struct Params {
        PlutoColumnList columns;
        QList<QVariantMap> rows;
        std::function<void(int rowIdx)> onSelected;
        bool checkFirstRow = false;
    };

    explicit TableViewPro(Params params, QWidget* parent = nullptr);

    void rebuild(Params params);
    TableView* tableView() const { return view_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TableView::Params viewParams(Params params) const;

    TableView* view_;
};

}  // namespace core_module
