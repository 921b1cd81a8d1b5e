#pragma once

#include "core_module/src/design/dimens.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/table/pavu_table_column.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

class QScrollBar;
class QTableView;

namespace core_module {

namespace detail {
class PavuTableModel;
struct PavuTablePart;
}  // namespace detail

// The read-only table of the desktop screens: a header row and one row per record, columns
// frozen at the start or the end around a part that scrolls sideways, all parts scrolling
// vertically together. Rows are striped; a tapped row, or the keyboard's row on Enter, is
// highlighted and reported. Only the rows in view are painted, and cells of a cellBuilder are
// made only for rows in view. A row is pressed, and so are the links of its built cells, which
// take its height: rows are never lower than kMinTouchTarget.
class PavuTable : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<PavuTableColumn> columns;
        QList<PavuTableRow> rows;
        std::optional<QColor> oddRowColor;       // default: backgroundGray
        std::optional<QColor> evenRowColor;      // default: whiteText
        std::optional<QColor> selectedRowColor;  // default: theme5 of the scheme in force
        QColor headerColor;
        std::function<void(int rowIndex, const PavuTableRow& row)> onRowTap;
        TextStyle textStyle;
        TextStyle headerTextStyle;
        QWidget* emptyView = nullptr;  // taken over; shown without rows in the layout without frozen columns
        qreal rowHeight = kMinTouchTarget;
        std::optional<qreal> headerHeight;
        bool adaptiveRowHeight = false;
    };

    explicit PavuTable(Params params, QWidget* parent = nullptr);
    ~PavuTable() override;

    // The screen's new records; the selected position stays.
    void setRows(QList<PavuTableRow> rows);
    std::optional<int> selectedIndex() const { return selectedIndex_; }
    // Selects a row without reporting it, as a cell's `select` does.
    void select(int rowIndex);
    bool isFrozenLayout() const;

    // The view that shows the body of a column, and the column's width there.
    QTableView* bodyView(const QString& field) const;
    QWidget* headerCell(const QString& field) const;
    // The part whose rows the keyboard moves through and Enter taps (makeRowsKeyboardReachable).
    QTableView* keyboardView() const;
    int columnWidth(const QString& field) const;
    // The table's vertical scrollbar (the body's in the plain layout, the last end column's otherwise).
    QScrollBar* verticalScrollBar() const;
    // How many cell widgets cellBuilder has made so far, and how many are alive.
    int cellWidgetsBuilt() const { return cellWidgetsBuilt_; }
    int cellWidgetsAlive() const;
    QWidget* emptyView() const { return emptyView_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPlainLayout();
    void buildFrozenLayout();
    void chooseKeyboardPart();
    detail::PavuTablePart* makePart(std::vector<int> columns, bool scrolling);
    void layoutScrollingColumns();
    void sizeFrozenPart(detail::PavuTablePart& part);
    void linkVertical(QTableView* view);
    void tapRow(int rowIndex);
    void refreshSelection();
    void updateCellWidgets();
    qreal headerHeight() const { return params_.headerHeight.value_or(params_.rowHeight); }

    Params params_;
    std::unique_ptr<detail::PavuTableModel> model_;
    std::vector<std::unique_ptr<detail::PavuTablePart>> parts_;
    std::optional<int> selectedIndex_;
    QPointer<QWidget> emptyView_;
    int cellWidgetsBuilt_ = 0;
    bool syncingScroll_ = false;
};

}  // namespace core_module
