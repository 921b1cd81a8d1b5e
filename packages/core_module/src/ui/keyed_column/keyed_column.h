#pragma once

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QAbstractScrollArea;
class QTimer;

namespace core_module {

// A column of rows kept by their lines' keys, for lists of hundreds of lines inside a page's
// scroll area: only the rows in view (and, once the view has drawn, a view above and a view and a
// half below) are made, a row scrolled out is taken for the next line scrolled in, and a row goes on
// showing its line while the line's key is in the column. The row holding the focus stays with its line, in
// view or not. The made rows stand among the column's children in their lines' order, as assistive
// technology reads them. Without a scroll area around it every row is made. As a grid, the rows are cells
// side by side.
//
// The untyped work of `KeyedColumnOf`: which rows are made, where they stand, where Tab goes
// (through the rows in their lines' order, the next row made as it is reached).
class KeyedColumn : public QWidget {
    Q_OBJECT
public:
    explicit KeyedColumn(int spacing = 0, QWidget* parent = nullptr);
    ~KeyedColumn() override;

    // Lines of `columns` rows side by side at equal widths, `columnSpacing` apart, the lines
    // `lineSpacing` apart, every row `rowHeight` high (a grid of cells, none measured), the rows made
    // `reach` beyond the view's edges.
    struct Grid {
        int columns = 1;
        int columnSpacing = 0;
        int lineSpacing = 0;
        int rowHeight = 0;
        int reach = 0;
    };
    void setGrid(Grid grid);

    // The lines' keys in order: rows of keys still there stay with them, each made row is drawn
    // from its line (drawn again only where what it shows differs).
    void setKeys(std::vector<std::string> keys);
    // Lines after the last, the others left as they are.
    void appendKeys(std::vector<std::string> keys);

    std::size_t count() const { return slots_.size(); }
    // The line a row shows now, -1 for a row showing none.
    int indexOf(const QWidget* row) const;
    // The row of a line, null while it is not made.
    QWidget* rowWidget(std::size_t index) const;
    // The made rows in their lines' order.
    std::vector<QWidget*> rowWidgets() const;
    // The top of a line's row in the column, made or not.
    int rowTop(std::size_t index) const;
    // Scrolls the scroll area around the column to a line and makes its row.
    QWidget* bringIntoView(std::size_t index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool focusNextPrevChild(bool next) override;

Q_SIGNALS:
    // A row was made (or taken again) for a line.
    void rowMade(std::size_t index);

protected:
    virtual QWidget* makeRow() = 0;
    virtual void drawRow(QWidget* row, std::size_t index) = 0;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Slot {
        std::string key;
        QWidget* row = nullptr;
        int height = -1;  // measured when made, else unknown
    };

    void findArea();
    // The part of the column to have rows for, in its own coordinates: the area's view, a view
    // above it and a view and a half below; everything without an area.
    struct Window {
        int from = 0;
        int to = 0;
        int viewFrom = 0;  // the view itself
        int viewTo = 0;
    };
    Window window() const;
    void place();
    void placeAround();
    // A row or the column painted: the rows around the view are made next.
    void viewDrawn();
    void measure(std::size_t index);
    void computeTops();
    QRect rowRect(std::size_t index) const;
    QWidget* nextMade(std::size_t index) const;
    void orderAmongMade(QWidget* row, QWidget* next);
    void orderMade();
    void bind(std::size_t index);
    void release(std::size_t index);
    QWidget* focusTargetBeside(bool next) const;
    void focusInView(QWidget* target, bool next);

    int spacing_ = 0;
    std::vector<Slot> slots_;
    std::vector<int> tops_;   // one more than the slots: the last is the column's height
    bool topsStale_ = false;  // a height or the lines changed since the tops were computed
    std::optional<Grid> grid_;
    std::vector<QWidget*> spare_;
    std::unordered_map<const QWidget*, std::size_t> indexOfRow_;
    QPointer<QAbstractScrollArea> area_;
    bool placing_ = false;
    bool aroundNow_ = false;
    bool aroundAfterPaint_ = false;  // the rows around the view wait for its next paint
    QTimer* aroundLater_ = nullptr;
};

// A keyed column whose rows are `Row`s drawn from a `View`, the value of what a row shows of its
// line: a made row is drawn again only when its line's view compares unequal to the one it shows
// (a row taken for another line keeps what it showed until then). A row's callbacks name their line through
// `indexOf(row)` at the time they call.
template <class Row, class View>
class KeyedColumnOf final : public KeyedColumn {
public:
    struct Rows {
        std::function<Row*()> make;
        std::function<View(std::size_t index)> view;
        std::function<void(Row& row, const View& view, std::size_t index)> draw;
    };

    explicit KeyedColumnOf(Rows rows, int spacing = 0, QWidget* parent = nullptr)
        : KeyedColumn(spacing, parent), rows_(std::move(rows)) {}

    void show(std::vector<std::string> keys) { setKeys(std::move(keys)); }
    Row* row(std::size_t index) const { return static_cast<Row*>(rowWidget(index)); }
    std::vector<Row*> rows() const {
        std::vector<Row*> out;
        for (QWidget* made : rowWidgets()) out.push_back(static_cast<Row*>(made));
        return out;
    }

private:
    QWidget* makeRow() override { return rows_.make(); }
    void drawRow(QWidget* widget, std::size_t index) override {
        View view = rows_.view(index);
        auto& shown = shown_[widget];
        if (shown && *shown == view) return;
        rows_.draw(*static_cast<Row*>(widget), view, index);
        shown = std::move(view);
    }

    Rows rows_;
    std::unordered_map<const QWidget*, std::optional<View>> shown_;
};

}  // namespace core_module
