#pragma once

#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/table/pluto_column.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>
#include <map>

class QTableView;

namespace core_module {

// The grid's columns and rows as Qt's views read them. The view that owns the grid changes the
// columns and rows through it and repaints marks with notifyListeners.
class PlutoGridStateManager : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kCheckedRole = Qt::UserRole + 1;

    PlutoGridStateManager(PlutoColumnList columns, QList<PlutoRowRef> rows, QObject* parent = nullptr);

    const PlutoColumnList& columns() const { return columns_; }
    const QList<PlutoRowRef>& rows() const { return rows_; }
    void removeColumns(const PlutoColumnList& columns);
    void insertColumns(int position, const PlutoColumnList& columns);
    void removeAllRows();
    void appendRows(const QList<PlutoRowRef>& rows);
    void setRowChecked(int rowIdx, bool checked, bool notify = true);
    // Repaints after rows' own marks or columns' widths were changed directly.
    void notifyListeners();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void columnsChanged();

private:
    PlutoColumnList columns_;
    QList<PlutoRowRef> rows_;
};

// The look of the grid; the defaults are those of the shared table views.
struct PlutoGridStyle {
    QColor oddRowColor = Qt::white;                      // first, third, ... row
    QColor evenRowColor = QColor::fromRgba(0xFFF6F6F6);  // second, fourth, ... row
    QColor checkedColor;
    QColor headerColor = QColor::fromRgba(0xFFEEEEEE);
    int rowHeight = kMinTouchTarget;  // a row and the links of its renderers are pressed
    int columnHeight = 36;
    int cellPadding = 10;
};

// The data grid: a header over the rows, columns frozen at the start or the end beside a part
// that scrolls sideways. One tap on a row, or Enter on the keyboard's row, reports it. Rows are painted only
// where they are exposed, and renderer elements exist only for rows in view.
class PlutoGrid : public QWidget {
    Q_OBJECT
public:
    struct Params {
        PlutoColumnList columns;
        QList<PlutoRowRef> rows;
        PlutoGridStyle style;
        PlutoAutoSizeMode autoSizeMode = PlutoAutoSizeMode::none;
        std::function<void(PlutoGridStateManager*)> onLoaded;
        std::function<void(int rowIdx, const PlutoRowRef& row)> onSelected;
    };

    explicit PlutoGrid(Params params, QWidget* parent = nullptr);
    ~PlutoGrid() override;

    // Reports the grid as loaded; its owner calls it once it is ready for the event.
    void load();
    PlutoGridStateManager* stateManager() const { return manager_; }
    // The column widths as laid out (after the auto-size mode).
    int columnWidth(const QString& field) const;
    // The view showing a column's cells (start, middle or end part), or null.
    QTableView* viewOf(const QString& field) const;
    int rendererCellsBuilt() const { return rendererCellsBuilt_; }
    int rendererCellsAlive() const;
    void tapRow(int rowIdx);
    // The part whose rows the keyboard moves through and Enter taps (makeRowsKeyboardReachable).
    QTableView* keyboardView() const;
    // Lays the columns out again after their widths were changed on the shared objects.
    void refreshColumns() { layoutColumns(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Part {
        QTableView* view = nullptr;
        PlutoColumnFrozen side = PlutoColumnFrozen::none;
        int shownWidth = 0;
        std::map<std::pair<int, int>, QPointer<QWidget>> cells;
    };
    QTableView* makeView();
    void layoutColumns();
    void chooseKeyboardPart();
    void scheduleRendererCells();
    void updateRendererCells();
    void clearRendererCells();
    QColor rowColor(int rowIdx) const;

    Params params_;
    PlutoGridStateManager* manager_;
    std::array<Part, 3> parts_;
    int rendererCellsBuilt_ = 0;
    bool cellsPending_ = false;
};

}  // namespace core_module
