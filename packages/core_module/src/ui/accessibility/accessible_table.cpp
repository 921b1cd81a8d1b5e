/*
 * Presents a table view to assistive technology as a grid of cells read straight from the model.
 * The table makes a cell object when a position is first asked for, registers it with Qt and keeps
 * its id; each cell then answers from the view and model by itself. Before using kept cells the
 * table compares the view's model with the one it watches, and changes to rows or columns throw
 * all cells away. The last functions work the other way round, from a widget placed in a cell back
 * to that cell, so that the tree agrees in both directions.
 */
#include "core_module/src/ui/accessibility/accessible_table.h"

#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/accessibility/accessible_shown.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QWindow>

#include <map>
#include <utility>
#include <vector>

namespace core_module {

namespace {

// Declared early because a cell asks its table for the column title, while the table creates
// cells; that one method is defined after both classes.
class AccessibleTableView;

// One cell of a table view, or (row -1) the title of a column in its shown header. It reads the
// model each time it is asked; a cell whose row or model went away is no longer valid. A cell is
// pressed as it is tapped: the view makes it current and reports it pressed and clicked.
class AccessibleTableCell : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
public:
    // The view must have a model here. The cell remembers that model so it can tell later whether
    // the view has been given another one.
    AccessibleTableCell(QTableView* view, int row, int column)
        : view_(view), model_(view->model()), column_(column), header_(row < 0) {
        // A persistent index becomes invalid when its row or column is removed, which is how a
        // body cell learns that it is gone. A title has no index and is judged by its column
        // number instead.
        if (!header_) index_ = QPersistentModelIndex(model_->index(row, column));
    }

    bool isHeader() const { return header_; }
    const QTableView* view() const { return view_; }

    bool isValid() const override {
        // The guarded pointers become null when the view or model is destroyed; a cell also ends
        // when the view shows a different model.
        if (!view_ || !model_ || view_->model() != model_) return false;
        return header_ ? column_ < model_->columnCount() : index_.isValid();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return view_ && view_->window() ? view_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }

    // The control the screen shows in the cell is its one child.
    QAccessibleInterface* child(int index) const override {
        QWidget* widget = cellWidget();
        return index == 0 && widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
    int childCount() const override { return cellWidget() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        QWidget* widget = cellWidget();
        // The cell answers for no child but the widget placed in it, and compares the widget, not
        // the interface.
        return widget && child && child->object() == widget ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* inside = child(0);
        return inside && inside->rect().contains(x, y) ? inside : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        // One reader for both kinds: a title comes from the horizontal header data, a cell from
        // its index. Values that are not strings are converted, so the number 42 reads "42".
        const auto read = [this](int role) {
            return header_ ? model_->headerData(column_, Qt::Horizontal, role).toString()
                           : model_->data(index_, role).toString();
        };
        if (t == QAccessible::Name) {
            // The model's accessible text goes before its displayed text, so a model can give a
            // reader better words than the screen shows.
            QString own = read(Qt::AccessibleTextRole);
            if (own.isEmpty()) own = read(Qt::DisplayRole);
            // a cell whose text is a widget shown in it reads as that widget's text
            if (own.isEmpty())
                if (QWidget* shown = cellWidget()) {
                    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(shown);
                    own = control ? control->text(QAccessible::Name) : QString();
                    if (own.isEmpty()) own = visibleTextOf(*shown);
                }
            return own;
        }
        if (t == QAccessible::Description) return read(Qt::AccessibleDescriptionRole);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        if (header_) {
            QHeaderView* header = view_->horizontalHeader();
            // Section positions count from the header's visible edge: after scrolling 50 to the
            // right, the first column starts at -50 and is mapped to the screen from there.
            const QRect section(header->sectionViewportPosition(column_), 0, header->sectionSize(column_),
                                header->height());
            return {header->viewport()->mapToGlobal(section.topLeft()), section.size()};
        }
        // A hidden row or column yields an empty rectangle, which state() takes as not shown.
        const QRect cell = view_->visualRect(index_);
        return {view_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override {
        return header_ ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // a cell scrolled away or in a hidden column is not shown, as Qt's own cells say
        const QWidget* area = header_ ? view_->horizontalHeader()->viewport() : view_->viewport();
        // Cell and visible area are compared on the screen. A viewport from y 100 with height 200
        // ends at 299, so a cell that begins at 320 does not meet it and is invisible; one that is
        // cut in half still counts as shown.
        const QRect shown(area->mapToGlobal(QPoint(0, 0)), area->size());
        const QRect own = rect();
        // The row is asked only for body cells, since a title has no valid index to take it from.
        const bool hidden = view_->isColumnHidden(column_) || (!header_ && view_->isRowHidden(index_.row()));
        if (!area->isVisible() || hidden || own.isEmpty() || !shown.intersects(own) || isClippedAway(*area))
            s.invisible = true;
        if (!header_) {
            const auto* selection = view_->selectionModel();
            // Selection belongs to the view, so two views of one model can report different states
            // for the same index.
            s.selected = selection && selection->isSelected(index_);
            s.selectable = view_->selectionMode() != QAbstractItemView::NoSelection &&
                           (index_.flags() & Qt::ItemIsSelectable);
            // the keyboard's current cell of a table that takes the focus
            s.focusable = view_->focusPolicy() != Qt::NoFocus;
            // Holds for the current index only, and only while the view itself has the keyboard
            // focus.
            s.focused = s.focusable && view_->hasFocus() && view_->currentIndex() == index_;
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // Titles offer neither the cell nor the action interface: they are read but cannot be
        // pressed.
        if (t == QAccessible::TableCellInterface && !header_)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface && !header_)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override {
        if (!isTappable()) return {};
        return {pressAction()};
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override {
        // Checked again here, because the table may have been disabled or changed since the reader
        // asked for the action names.
        if (name == pressAction() && isTappable()) tap();
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    // -1 stands for a title as well as for a cell whose row is gone.
    int rowIndex() const override { return header_ || !index_.isValid() ? -1 : index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool isTappable() const {
        // The validity check comes before the view is used, since it also covers a view that has
        // been destroyed.
        return !header_ && isValid() && view_->isEnabled() && (index_.flags() & Qt::ItemIsEnabled);
    }

    // What a tap on the cell does; a handler may drop the row or the view, so each step asks again.
    void tap() {
        // Local copies are essential: a handler that changes the rows makes the table delete its
        // cells, this one included, so no member may be read after the first step.
        const QPointer<QTableView> view = view_;
        const QPersistentModelIndex index = index_;
        // The order is that of a mouse tap: first the current cell, with the selection that
        // follows from it, then pressed, then clicked. Handlers of clicked can rely on the current
        // index.
        view->setCurrentIndex(index);
        if (!view || !index.isValid()) return;
        Q_EMIT view->pressed(index);
        if (!view || !index.isValid()) return;
        Q_EMIT view->clicked(index);
        if (!view || !index.isValid()) return;
        // Activation follows only where the style activates items on a single click; elsewhere it
        // takes a double click or a key.
        if (view->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, view))
            Q_EMIT view->activated(index);
    }

    QWidget* cellWidget() const {
        // Validity is checked first because the view may be gone. Null also means a cell with no
        // widget placed in it, which is read from the model alone.
        if (header_ || !isValid()) return nullptr;
        return view_->indexWidget(index_);
    }

    QPointer<QTableView> view_;
    QPointer<QAbstractItemModel> model_;
    QPersistentModelIndex index_;
    int column_;
    // Fixed at construction: a negative row makes a title, and nearly every method branches on
    // this.
    bool header_;
};

// A table view: its shown header's titles, then every cell row by row. The cells are kept by
// position until the model's rows or columns change; then they are all deleted, so no reader
// keeps a cell of a row that is gone.
class AccessibleTableView : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleTableView(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~AccessibleTableView() override {
        // The watches call back into this object but are tied to the view, which may live longer;
        // they have to be disconnected here.
        dropCells();
        forgetModel();
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        markClippedAway(s, *widget());
        return s;
    }

    // A table the keyboard stops at is named: by its screen, else by the titles of its shown columns.
    QString text(QAccessible::Text t) const override {
        QString own = QAccessibleWidget::text(t);
        // A table that takes no focus stays without a name, and kinds other than the name are not
        // replaced by titles.
        if (t != QAccessible::Name || !own.isEmpty() || view()->focusPolicy() == Qt::NoFocus) return own;
        const QAbstractItemModel* model = followModel();
        QStringList titles;
        // With the columns "Id", "Name" and "Size" and the first one hidden, the name is "Name,
        // Size". Columns without a title leave no empty place in the list.
        for (int column = 0; model && column < model->columnCount(); ++column) {
            if (view()->isColumnHidden(column)) continue;
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            if (!title.isEmpty()) titles << title;
        }
        return titles.join(QStringLiteral(", "));
    }

    // The cells, then the side scroll bar while the columns are wider than the view: a reader learns
    // that the rest is to the side and scrolls to it.
    int childCount() const override { return cellCount() + (sideScrollBar() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        // The scroll bar sits right behind the last cell, so this comes before the range check,
        // which would refuse that index.
        if (index == cellCount())
            return sideScrollBar() ? QAccessible::queryAccessibleInterface(sideScrollBar()) : nullptr;
        if (index < 0 || columns == 0 || index >= cellCount()) return nullptr;
        // With three columns and a shown header, index 2 gives row -1, the title of column 2, and
        // index 4 gives row 0, column 1. With the header hidden, index 4 is row 1, column 1.
        const int row = index / columns - headerRows();
        return row < 0 ? cell(-1, index % columns) : cellAt(row, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (QScrollBar* bar = sideScrollBar(); bar && child && child->object() == bar) return cellCount();
        const auto* own = dynamic_cast<const AccessibleTableCell*>(child);
        // Cells of another table and cells no longer valid have no index here.
        if (!own || own->view() != view() || !own->isValid()) return -1;
        const int row = own->isHeader() ? -1 : own->rowIndex();
        // The reverse of child(): row 0, column 1 of three columns under a shown header is (0 + 1)
        // * 3 + 1 = 4. The two formulas must change together.
        return (row + headerRows()) * columnCount() + own->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint global(x, y);
        if (headerRows() > 0) {
            QHeaderView* header = view()->horizontalHeader();
            const QPoint inHeader = header->viewport()->mapFromGlobal(global);
            if (header->viewport()->rect().contains(inHeader)) {
                // Gives the model's column even when the user has moved sections; it is negative
                // beyond the last one.
                const int column = header->logicalIndexAt(inHeader.x());
                return column < 0 ? nullptr : cell(-1, column);
            }
        }
        // The view looks up points in viewport coordinates. Empty space under the last row gives
        // an invalid index and so no child.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(global));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Row -1 is refused here, so titles are reached through child(), childAt() and
        // headerCell() only.
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        return cell(row, column);
    }
    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selectedIndexes())
            if (auto* c = cellAt(index.row(), index.column())) cells << c;
        return cells;
    }
    QString columnDescription(int column) const override {
        const QAbstractItemModel* model = followModel();
        return model ? model->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override {
        const QAbstractItemModel* model = followModel();
        return model ? model->headerData(row, Qt::Vertical).toString() : QString();
    }
    // The selection model lists a column here only when all of its rows are selected, so a few
    // selected cells count as none. Rows work the same way.
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override {
        const QAbstractItemModel* model = followModel();
        return model ? model->columnCount() : 0;
    }
    int rowCount() const override {
        const QAbstractItemModel* model = followModel();
        return model ? model->rowCount() : 0;
    }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        if (const auto* selection = view()->selectionModel())
            for (const QModelIndex& index : selection->selectedColumns()) columns << index.column();
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (const auto* selection = view()->selectionModel())
            for (const QModelIndex& index : selection->selectedRows()) rows << index.row();
        return rows;
    }
    bool isColumnSelected(int column) const override {
        const auto* selection = view()->selectionModel();
        return selection && selection->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override {
        const auto* selection = view()->selectionModel();
        return selection && selection->isRowSelected(row, view()->rootIndex());
    }
    // the tables choose their rows by taps; a reader does not change a selection
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // May arrive in addition to the watch on the model; the second call finds no cells and does
    // nothing.
    void modelChange(QAccessibleTableModelChangeEvent*) override { dropCells(); }

    // The title of a column, for its cells.
    QAccessibleInterface* headerCell(int column) const {
        return headerRows() > 0 && column >= 0 && column < columnCount() ? cell(-1, column) : nullptr;
    }

private:
    QTableView* view() const { return static_cast<QTableView*>(widget()); }

    // Asks whether the header was hidden on purpose, not whether it is on the screen: the titles
    // of a table in a window not yet shown still count, and positions do not shift when it opens.
    int headerRows() const { return view()->horizontalHeader()->isHidden() ? 0 : 1; }

    // Five rows of three columns with a shown header make (5 + 1) * 3 = 18 cells, so a side scroll
    // bar would be child 18.
    int cellCount() const {
        const QAbstractItemModel* model = followModel();
        return model ? (model->rowCount() + headerRows()) * model->columnCount() : 0;
    }

    QScrollBar* sideScrollBar() const {
        QScrollBar* bar = view()->horizontalScrollBar();
        // A bar with an empty range has nowhere to scroll to and is left out, even if the view
        // shows it.
        return bar && bar->isVisible() && bar->maximum() > bar->minimum() ? bar : nullptr;
    }

    QModelIndexList selectedIndexes() const {
        const auto* selection = view()->selectionModel();
        return selection ? selection->selectedIndexes() : QModelIndexList();
    }

    // The kept cell at a position (row -1: the header's), made on first ask.
    QAccessibleInterface* cell(int row, int column) const {
        // Must run before the lookup: it empties the map when the view has a new model, and it
        // makes sure there is a model for the cell's constructor.
        if (!followModel()) return nullptr;
        const std::pair key{row, column};
        if (const auto kept = cells_.find(key); kept != cells_.end()) {
            // A kept cell is handed out again only while it is registered and valid; otherwise its
            // entry is removed and a new cell takes the position.
            if (QAccessibleInterface* existing = QAccessible::accessibleInterface(kept->second))
                if (existing->isValid()) return existing;
            QAccessible::deleteAccessibleInterface(kept->second);
            cells_.erase(kept);
        }
        auto* made = new AccessibleTableCell(view(), row, column);
        // Registration gives the cell to Qt's accessible cache. The map keeps just the id, and the
        // cell is deleted through that id, not directly.
        cells_[key] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

    void dropCells() const {
        // The map is emptied before the first deletion, so a question that arrives meanwhile finds
        // no half-deleted cells.
        const auto cells = std::exchange(cells_, {});
        for (const auto& [key, id] : cells)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
    }

    // The view's model, watched for changes of its rows and columns; a new model drops the cells of
    // the old one. Views tell a changed model only while a reader is active: the watch holds always.
    QAbstractItemModel* followModel() const {
        // Called at the start of most questions; as long as the model is the same, this costs one
        // comparison.
        QAbstractItemModel* model = view()->model();
        if (model == model_) return model;
        // The old cells and watches go before the new model is noted, so no signal of the old
        // model can drop cells of the new one.
        dropCells();
        forgetModel();
        model_ = model;
        if (!model) return nullptr;
        // Data changes are not watched, because cells read their text afresh. Only what shifts
        // positions makes the kept cells wrong.
        const auto drop = [this] { dropCells(); };
        watches_ = {
            QObject::connect(model, &QAbstractItemModel::modelReset, view(), drop),
            QObject::connect(model, &QAbstractItemModel::layoutChanged, view(), drop),
            QObject::connect(model, &QAbstractItemModel::rowsInserted, view(), drop),
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, view(), drop),
            QObject::connect(model, &QAbstractItemModel::rowsMoved, view(), drop),
            QObject::connect(model, &QAbstractItemModel::columnsInserted, view(), drop),
            QObject::connect(model, &QAbstractItemModel::columnsRemoved, view(), drop),
            QObject::connect(model, &QAbstractItemModel::columnsMoved, view(), drop),
        };
        return model;
    }

    void forgetModel() const {
        for (const auto& watch : watches_) QObject::disconnect(watch);
        watches_.clear();
        model_ = nullptr;
    }

    // Keyed by row and column, with row -1 for titles. It is mutable, like the fields below,
    // because readers ask through const methods that fill it.
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
    mutable QPointer<QAbstractItemModel> model_;
    mutable std::vector<QMetaObject::Connection> watches_;
};

QList<QAccessibleInterface*> AccessibleTableCell::columnHeaderCells() const {
    // Null for a title, for a hidden header and for a parent that is not this kind of table; the
    // list is then empty.
    const auto* owner = dynamic_cast<const AccessibleTableView*>(parent());
    QAccessibleInterface* title = owner && !header_ ? owner->headerCell(column_) : nullptr;
    return title ? QList<QAccessibleInterface*>{title} : QList<QAccessibleInterface*>{};
}

}  // namespace

QAccessibleInterface* accessibleTableOf(const QString& className, QObject* object) {
    // Other class names are declined before the object is looked at.
    if (className != QLatin1String(QTableView::staticMetaObject.className())) return nullptr;
    auto* view = qobject_cast<QTableView*>(object);
    return view ? new AccessibleTableView(view) : nullptr;
}

// A bare container gets the shared cell child accessible too, so a plain widget placed in a cell
// finds that cell as its parent.
QAccessibleInterface* accessiblePlainWidgetOf(const QString& className, QObject* object) {
    if (className != QLatin1String(QWidget::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new AccessibleCellChildWidget(static_cast<QWidget*>(object));
}

// Only a direct child of a table's viewport can be the widget of a cell. For something deeper
// inside, the answer is null, and its ordinary parents lead up to the placed widget.
QAccessibleInterface* accessibleCellHolding(QWidget* widget) {
    QWidget* viewport = widget ? widget->parentWidget() : nullptr;
    auto* view = viewport ? qobject_cast<QTableView*>(viewport->parentWidget()) : nullptr;
    if (!view || view->viewport() != viewport) return nullptr;
    // The geometry is relative to the viewport, which is what indexAt() expects. The centre is
    // used because the edges may touch a neighbouring cell.
    const QModelIndex index = view->indexAt(widget->geometry().center());
    // Being over a cell is not enough: an overlay in the viewport would pass the first test, so
    // the view must name this very widget for the index.
    if (!index.isValid() || view->indexWidget(index) != widget) return nullptr;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    // Going through the table interface returns the kept cell, the same object the reader gets
    // when it walks down from the table.
    return cells ? cells->cellAt(index.row(), index.column()) : nullptr;
}

// Counterpart of the cell's child(): without it, a reader going up from the control would reach
// the viewport and skip the cell. Outside a table the usual parent applies.
QAccessibleInterface* AccessibleCellChildWidget::parent() const {
    if (QAccessibleInterface* cell = accessibleCellHolding(widget())) return cell;
    return QAccessibleWidget::parent();
}

// Adds the clipped state to what Qt reports, because a widget scrolled out of its ancestors' view
// still counts as visible to Qt.
QAccessible::State AccessibleCellChildWidget::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    markClippedAway(s, *widget());
    return s;
}

}  // namespace core_module
