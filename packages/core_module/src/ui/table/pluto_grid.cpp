/*
 * Shows one table model through three side-by-side views, for the start, scrolling and end
 * columns, each hiding the columns of the other sides. The state manager holds the shared column
 * and row objects, and its model signals drive the grid: a reset lays the columns out again,
 * inserted rows and changed marks refresh the cells. Plain cells are painted by a delegate, while
 * renderer elements are real widgets made in a deferred pass for the rows on screen and dropped
 * when those leave it. Taps on either kind of cell end in the same row callback.
 */
#include "core_module/src/ui/table/pluto_grid.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/scrollbar/pavu_scrollbar.h"
#include "core_module/src/ui/table/table_keyboard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace core_module {

PlutoGridStateManager::PlutoGridStateManager(PlutoColumnList columns, QList<PlutoRowRef> rows,
                                             QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), rows_(std::move(rows)) {}

// Columns are matched as objects, not by field: a separate column object with the same field
// stays.
void PlutoGridStateManager::removeColumns(const PlutoColumnList& columns) {
    beginResetModel();
    columns_.removeIf([&](const PlutoColumnRef& c) { return columns.contains(c); });
    endResetModel();
    Q_EMIT columnsChanged();
}

void PlutoGridStateManager::insertColumns(int position, const PlutoColumnList& columns) {
    beginResetModel();
    // An out-of-range position is pulled to the nearest end: two columns inserted at 9 into a list
    // of three land at 3 and 4, in their given order.
    position = std::clamp(position, 0, int(columns_.size()));
    for (qsizetype i = 0; i < columns.size(); ++i) columns_.insert(position + i, columns[i]);
    endResetModel();
    Q_EMIT columnsChanged();
}

void PlutoGridStateManager::removeAllRows() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void PlutoGridStateManager::appendRows(const QList<PlutoRowRef>& rows) {
    // An empty list would announce a range whose last row lies before its first, which the model
    // protocol does not allow. Three rows appended to five are announced as 5 to 7.
    if (rows.isEmpty()) return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
    rows_ << rows;
    endInsertRows();
}

// Several rows can be marked with notify false and then shown by one notifyListeners call. An
// index out of range is ignored.
void PlutoGridStateManager::setRowChecked(int rowIdx, bool checked, bool notify) {
    if (rowIdx < 0 || rowIdx >= rows_.size()) return;
    rows_[rowIdx]->checked = checked;
    if (notify) notifyListeners();
}

void PlutoGridStateManager::notifyListeners() {
    if (rows_.isEmpty() || columns_.isEmpty()) return;
    // One signal spans the whole table, so the views repaint all their visible cells whichever row
    // changed. With no rows or columns the corner indexes would be invalid, hence the return
    // above.
    Q_EMIT dataChanged(index(0, 0), index(int(rows_.size()) - 1, int(columns_.size()) - 1));
}

int PlutoGridStateManager::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int PlutoGridStateManager::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant PlutoGridStateManager::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto& row = *rows_[index.row()];
    // A row without a cell for the field gives an empty text.
    if (role == Qt::DisplayRole) return row.cells.value(columns_[index.column()]->field());
    if (role == kCheckedRole) return row.checked;
    return {};
}

QVariant PlutoGridStateManager::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section]->title();
    return {};
}

namespace {

// Titles on the header colour, bold small text from the start edge.
class PlutoGridHeader : public QHeaderView {
public:
    PlutoGridHeader(const PlutoGridStyle& style) : QHeaderView(Qt::Horizontal), style_(style) {
        setSectionsMovable(false);
        setSectionsClickable(false);
        setSortIndicatorShown(false);
        setHighlightSections(false);
        // Lets sections become as narrow as layoutColumns asks; with the style's own minimum a
        // narrow column would come out wider than computed.
        setMinimumSectionSize(0);
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedHeight(style.columnHeight);
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int section) const override {
        p->fillRect(rect, style_.headerColor);
        const TextStyle text = R::style().bodySmall.bold().withColor(R::color().text1);
        p->setFont(text.font());
        p->setPen(text.color);
        const QRect box = rect.adjusted(style_.cellPadding, 0, -style_.cellPadding, 0);
        const QString title = model()->headerData(section, Qt::Horizontal).toString();
        p->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(text.font()).elidedText(title, Qt::ElideRight, box.width()));
    }

private:
    PlutoGridStyle style_;
};

// A cell: its row's colour, the text on one line from the start edge.
class PlutoGridDelegate : public QStyledItemDelegate {
public:
    PlutoGridDelegate(std::function<QColor(int)> rowColor, int padding, QObject* parent)
        : QStyledItemDelegate(parent), rowColor_(std::move(rowColor)), padding_(padding) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The colour is asked for at each paint, so a changed mark needs only a repaint, not a new
        // delegate.
        p->fillRect(option.rect, rowColor_(index.row()));
        const TextStyle text = R::style().bodySmall;
        p->setFont(text.font());
        p->setPen(text.color);
        const QRect box = option.rect.adjusted(padding_, 0, -padding_, 0);
        p->drawText(
            box, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(text.font()).elidedText(index.data().toString(), Qt::ElideRight, box.width()));
    }

private:
    std::function<QColor(int)> rowColor_;
    int padding_;
};

// Holds a renderer's element on its row's colour; a tap its element leaves selects the row. The
// element takes the row's whole height (a lower one is centred), so a link in it is as high as the row.
class PlutoGridCellHost : public QWidget {
public:
    PlutoGridCellHost(QWidget* content, int padding, std::function<QColor()> color,
                      std::function<void()> onTap)
        : color_(std::move(color)), onTap_(std::move(onTap)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(padding, 0, padding, 0);
        row->addWidget(content, 1, Qt::AlignLeft);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_()); }
    // Accepting the press keeps it from passing up to the view, whose clicked signal also leads to
    // tapRow.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A press dragged out of the cell before release is not a tap.
        if (rect().contains(e->position().toPoint())) onTap_();
    }

private:
    std::function<QColor()> color_;
    std::function<void()> onTap_;
};

}  // namespace

PlutoGrid::PlutoGrid(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      manager_(new PlutoGridStateManager(params_.columns, params_.rows, this)) {
    auto* row = rowLayout(this, {}, 0);
    // The scrolling part must stay in the middle: chooseKeyboardPart takes index 1 for it. It is
    // also the part with stretch, so it takes the width the frozen parts leave.
    const PlutoColumnFrozen sides[] = {PlutoColumnFrozen::start, PlutoColumnFrozen::none,
                                       PlutoColumnFrozen::end};
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        parts_[i].side = sides[i];
        parts_[i].view = makeView();
        row->addWidget(parts_[i].view, parts_[i].side == PlutoColumnFrozen::none ? 1 : 0);
    }
    connect(manager_, &PlutoGridStateManager::columnsChanged, this, [this] { layoutColumns(); });
    // The entries must go along with the views' widgets. A stale entry would make
    // updateRendererCells believe the cell is still filled, and its element would not be built
    // again.
    connect(manager_, &QAbstractItemModel::modelReset, this, [this] {
        clearRendererCells();
        layoutColumns();
    });
    // Rows are added at the end, so the row numbers under which existing cells are kept stay right
    // and nothing has to be cleared.
    connect(manager_, &QAbstractItemModel::rowsInserted, this, [this] { scheduleRendererCells(); });
    // Repainting the views does not refresh the hosts, which fill their own background, so each
    // living one is told to update.
    connect(manager_, &QAbstractItemModel::dataChanged, this, [this] {
        for (auto& part : parts_)
            for (auto& [key, cell] : part.cells)
                if (cell) cell->update();
    });
    layoutColumns();
}

PlutoGrid::~PlutoGrid() = default;

// The constructor does not call this, so the owner decides when the callback receives the manager.
void PlutoGrid::load() {
    if (params_.onLoaded) params_.onLoaded(manager_);
}

QTableView* PlutoGrid::makeView() {
    auto* view = new QTableView;
    view->setModel(manager_);
    view->setHorizontalHeader(new PlutoGridHeader(params_.style));
    view->verticalHeader()->hide();
    view->verticalHeader()->setMinimumSectionSize(0);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(params_.style.rowHeight);
    view->setShowGrid(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A starting value: chooseKeyboardPart sets the final policy of each view at the end of every
    // column layout.
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the view is as tall as its rows
    view->setHorizontalScrollBar(new PavuScrollbar(Qt::Horizontal));
    view->setAutoFillBackground(false);
    view->viewport()->setAutoFillBackground(false);
    view->setItemDelegate(
        new PlutoGridDelegate([this](int r) { return rowColor(r); }, params_.style.cellPadding, view));
    connect(view, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { tapRow(index.row()); });
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { scheduleRendererCells(); });
    // Paint and resize events arrive at the viewport, not at the view, so that is where the filter
    // has to sit.
    view->viewport()->installEventFilter(this);
    makeRowsKeyboardReachable(*view);
    return view;
}

QColor PlutoGrid::rowColor(int rowIdx) const {
    const auto& rows = manager_->rows();
    if (rowIdx >= 0 && rowIdx < rows.size() && rows[rowIdx]->checked) return params_.style.checkedColor;
    // Odd and even count from one: index 0, the first row, gets oddRowColor and index 1
    // evenRowColor. A mark takes precedence over both.
    return rowIdx % 2 ? params_.style.evenRowColor : params_.style.oddRowColor;
}

// Each part shows the columns of its side; widths as given, or scaled to the grid's width.
void PlutoGrid::layoutColumns() {
    const auto& columns = manager_->columns();
    qreal total = 0;
    for (const auto& c : columns)
        if (!c->hide()) total += c->width();
    // Columns totalling 600 in a grid 900 wide give 1.5, so a width of 100 is shown as 150; a
    // wider total shrinks them instead. The factor stays 1 before the grid has a width or when no
    // column is shown.
    const qreal factor =
        params_.autoSizeMode == PlutoAutoSizeMode::scale && total > 0 && width() > 0 ? width() / total : 1.0;
    for (auto& part : parts_) {
        int partWidth = 0;
        for (int i = 0; i < columns.size(); ++i) {
            const auto& c = columns[i];
            const bool shown = !c->hide() && c->frozen() == part.side;
            part.view->setColumnHidden(i, !shown);
            if (!shown) continue;
            // The scaled width goes to the view only, and the column keeps its own, so repeated
            // resizes do not compound. Rounding down keeps scaled columns within the grid: three
            // of 100 in a width of 400 become 133 each, 399 together.
            const int w = int(std::floor(c->width() * factor));
            part.view->setColumnWidth(i, w);
            partWidth += w;
        }
        // A frozen part is exactly as wide as its columns and disappears without any. The
        // scrolling part stays even when empty, so it still fills the rest of the row.
        if (part.side != PlutoColumnFrozen::none) {
            part.view->setFixedWidth(partWidth);
            part.view->setVisible(partWidth > 0);
        }
        part.shownWidth = partWidth;
    }
    chooseKeyboardPart();
    scheduleRendererCells();
}

// The rows are one stop: in the part that scrolls sideways, else in the first part shown.
void PlutoGrid::chooseKeyboardPart() {
    // If no part shows a column, the choice stays with the scrolling part.
    const Part* keyboard = &parts_[1];
    if (keyboard->shownWidth == 0)
        for (const auto& part : parts_)
            if (part.shownWidth > 0) {
                keyboard = &part;
                break;
            }
    for (auto& part : parts_) part.view->setFocusPolicy(&part == keyboard ? Qt::TabFocus : Qt::NoFocus);
}

// The choice is read back from the focus policies, so they must differ from NoFocus on the
// keyboard part alone.
QTableView* PlutoGrid::keyboardView() const {
    for (const auto& part : parts_)
        if (part.view->focusPolicy() != Qt::NoFocus) return part.view;
    return nullptr;
}

void PlutoGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Unscaled widths do not depend on the grid's width, so a resize leaves them as they are.
    if (params_.autoSizeMode == PlutoAutoSizeMode::scale) layoutColumns();
}

bool PlutoGrid::eventFilter(QObject* watched, QEvent* event) {
    // a paint means newly exposed rows, e.g. after the page around the grid scrolled
    if (event->type() == QEvent::Paint || event->type() == QEvent::Resize) scheduleRendererCells();
    // The event is only observed; the viewport still handles it.
    return QWidget::eventFilter(watched, event);
}

// Many requests in one turn of the event loop collapse into a single pass, which also keeps
// widgets from being created in the middle of a paint event. The flag is cleared before the pass,
// so a request raised during it gets a pass of its own.
void PlutoGrid::scheduleRendererCells() {
    if (cellsPending_) return;
    cellsPending_ = true;
    QTimer::singleShot(0, this, [this] {
        cellsPending_ = false;
        updateRendererCells();
    });
}

void PlutoGrid::clearRendererCells() {
    for (auto& part : parts_) part.cells.clear();  // the views drop their index widgets on a reset
}

// Renderer elements exist only for the rows whose cells are on screen; the others are released.
void PlutoGrid::updateRendererCells() {
    const auto& columns = manager_->columns();
    const auto& rows = manager_->rows();
    for (auto& part : parts_) {
        auto* view = part.view;
        // The visible region is also clipped by the widgets around the grid, so a view as tall as
        // all its rows still yields only the stretch on screen.
        const QRect seen = view->isVisible() ? view->viewport()->visibleRegion().boundingRect() : QRect();
        // These values form an empty range: with nothing to see, every element is released and the
        // build loop does not run.
        int first = -1, last = -2;
        if (!seen.isEmpty() && !rows.isEmpty()) {
            first = view->rowAt(seen.top());
            last = view->rowAt(seen.bottom());
            if (first < 0) first = 0;
            // No row lies at the bottom edge when the rows end above it: with three rows of 40 and
            // 200 visible, rowAt(199) is -1 and the last row becomes 2.
            if (last < 0) last = int(rows.size()) - 1;
        }
        for (auto it = part.cells.begin(); it != part.cells.end();) {
            const auto [r, c] = it->first;
            const bool keep = r >= first && r <= last && c < columns.size() && !view->isColumnHidden(c);
            if (keep) {
                ++it;
                continue;
            }
            // Setting a null widget makes the view give up and delete the old one. A cell that is
            // already gone needs only its entry erased.
            if (it->second) view->setIndexWidget(manager_->index(r, c), nullptr);
            it = part.cells.erase(it);
        }
        for (int r = first; r <= last; ++r) {
            for (int c = 0; c < columns.size(); ++c) {
                const auto& column = *columns[c];
                // Cells already built are skipped, so the paints caused by new elements lead to a
                // pass that finds nothing left to build, and the cycle ends.
                if (!column.renderer() || view->isColumnHidden(c) || part.cells.count({r, c})) continue;
                QWidget* content =
                    column.renderer()({column, r, *rows[r], rows[r]->cells.value(column.field())});
                // Without an element the cell keeps the delegate's text, and as no entry is stored
                // the renderer is asked again on the next pass.
                if (!content) continue;
                ++rendererCellsBuilt_;
                // The host remembers its row number, which holds because rows are only appended or
                // cleared by a reset, and a reset drops the hosts.
                auto* host = new PlutoGridCellHost(
                    content, params_.style.cellPadding, [this, r] { return rowColor(r); },
                    [this, r] { tapRow(r); });
                // The view owns the host from here on; the map only tracks it.
                view->setIndexWidget(manager_->index(r, c), host);
                part.cells[{r, c}] = host;
            }
        }
    }
}

int PlutoGrid::rendererCellsAlive() const {
    int alive = 0;
    for (const auto& part : parts_)
        for (const auto& [key, cell] : part.cells) alive += cell ? 1 : 0;
    return alive;
}

// Reached from a view's clicked signal and from a renderer cell's host. It only reports: marking
// the row is left to the callback.
void PlutoGrid::tapRow(int rowIdx) {
    const auto& rows = manager_->rows();
    if (rowIdx < 0 || rowIdx >= rows.size()) return;
    if (params_.onSelected) params_.onSelected(rowIdx, rows[rowIdx]);
}

// The width as shown, after scaling, which can differ from the column's own width. An unknown
// field gives -1.
int PlutoGrid::columnWidth(const QString& field) const {
    if (auto* view = viewOf(field)) {
        const auto& columns = manager_->columns();
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i]->field() == field) return view->columnWidth(i);
    }
    return -1;
}

QTableView* PlutoGrid::viewOf(const QString& field) const {
    for (const auto& c : manager_->columns())
        if (c->field() == field)
            for (const auto& part : parts_)
                if (part.side == c->frozen()) return part.view;
    return nullptr;
}

}  // namespace core_module
