/*
 * Lets the keyboard walk and press the rows of a QTableView. makeRowsKeyboardReachable attaches a
 * RowKeyboard, which filters the events of the view and its viewport and follows the current
 * index. Focus, a new current row, scrolling and resizing all lead to placeRing, which works the
 * ring out afresh from the view's state. Enter and Space are turned into the view's own pressed
 * and clicked signals, so handlers connected for the mouse serve the keyboard as well. The model
 * must be set first, because the constructor connects to it and to the selection model.
 */
#include "core_module/src/ui/table/table_keyboard.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

namespace core_module {

namespace {

constexpr int kRowRingWidth = 2;
const QColor kRowRingColor(0x1A, 0x73, 0xE8);  // the keyboard ring's blue
constexpr const char* kReachableProperty = "pavuRowsKeyboardReachable";

// The ring around the current row, over the row's cells and the controls in them.
class RowRing : public QWidget {
public:
    explicit RowRing(QWidget* viewport) : QWidget(viewport) {
        // The ring lies over the cells and their controls, so mouse events have to pass through
        // it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("tableRowRing"));
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(kRowRingColor, kRowRingWidth));
        // The pen is centred on the outline, so half its width is drawn outside. With width 2 the
        // inset is 1, and an 800 x 40 row gets its outline from (1, 1) to (799, 39), inside the
        // widget.
        const qreal inset = kRowRingWidth / 2.0;
        p.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
};

// The keypad's Enter carries KeypadModifier, so that flag is masked out; Ctrl+Enter or Shift+Space
// does not count as a press.
bool isActivation(const QKeyEvent& key) {
    const bool activates =
        key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space;
    return activates && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class RowKeyboard : public QObject {
public:
    explicit RowKeyboard(QTableView& view)
        : QObject(&view), view_(&view), ring_(new RowRing(view.viewport())) {
        view.installEventFilter(this);
        view.viewport()->installEventFilter(this);
        connect(view.selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { onCurrentChanged(); });
        connect(view.model(), &QAbstractItemModel::modelReset, this, [this] { placeRing(); });
        connect(view.model(), &QAbstractItemModel::rowsRemoved, this, [this] { placeRing(); });
        connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeRing(); });
        connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeRing(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_->viewport()) {
            // The ring spans the viewport's width, so it goes stale when that changes.
            if (event->type() == QEvent::Resize) placeRing();
            return false;
        }
        switch (event->type()) {
            case QEvent::KeyPress:
                return onKey(*static_cast<QKeyEvent*>(event));
            case QEvent::FocusIn:
                enterRows();
                break;
            case QEvent::FocusOut:
                // Qt has already moved the focus when this event arrives, so placeRing finds
                // hasFocus() false and hides the ring.
                placeRing();
                break;
            default:
                break;
        }
        return false;
    }

private:
    bool onKey(const QKeyEvent& key) {
        const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key.key() == Qt::Key_Home || key.key() == Qt::Key_End)) {
            // a list's first and last row (Qt's table keeps the row and changes the column)
            const int rows = view_->model() ? view_->model()->rowCount() : 0;
            // In an empty table End asks for row -1 and Home for row 0; both give an invalid
            // index, so the current row stays and the key is still consumed.
            const QModelIndex to = firstShownCell(key.key() == Qt::Key_Home ? 0 : rows - 1);
            if (to.isValid()) view_->setCurrentIndex(to);
            return true;
        }
        if (!isActivation(key)) return false;
        // A held key taps once; its repeats are swallowed here so that the table does not handle
        // them either.
        if (!key.isAutoRepeat()) tapCurrent();
        return true;
    }

    // The keyboard comes in on the row it left, else on the first.
    void enterRows() {
        if (!view_->currentIndex().isValid()) {
            const QModelIndex first = firstShownCell(0);
            if (first.isValid()) view_->setCurrentIndex(first);
        }
        // Called directly because coming back to a row that is already current emits no
        // currentChanged.
        onCurrentChanged();
    }

    // Skips hidden columns, so the current cell is one with a visible rectangle: with columns 0
    // and 1 hidden, row 3 gives cell (3, 2). The result is invalid if the row is out of range or
    // no column is shown.
    QModelIndex firstShownCell(int row) const {
        const QAbstractItemModel* model = view_->model();
        if (!model || row < 0 || row >= model->rowCount()) return {};
        for (int column = 0; column < model->columnCount(); ++column)
            if (!view_->isColumnHidden(column)) return model->index(row, column);
        return {};
    }

    // As a press on the row: a handler may drop the row or the view, so each step asks again.
    void tapCurrent() {
        const QPointer<QTableView> view = view_;
        // A persistent index follows its row when the model changes and turns invalid when the row
        // is removed, so clicked is not sent for a row that the pressed handler dropped.
        const QPersistentModelIndex index = view_->currentIndex();
        if (!index.isValid()) return;
        Q_EMIT view->pressed(index);
        if (!view || !index.isValid()) return;
        Q_EMIT view->clicked(index);
    }

    void onCurrentChanged() {
        placeRing();
        if (!view_->hasFocus()) return;
        bringIntoView();
        announce();
    }

    void placeRing() {
        const QModelIndex current = view_->currentIndex();
        if (!view_->hasFocus() || !current.isValid()) {
            ring_->hide();
            return;
        }
        // visualRect covers one cell in viewport coordinates, which are the ring's too as the
        // viewport's child; the sides are then stretched across the full width.
        QRect row = view_->visualRect(current);
        row.setLeft(0);
        row.setRight(view_->viewport()->width() - 1);
        ring_->setGeometry(row);
        // Cell widgets added to the viewport later would otherwise cover the ring.
        ring_->raise();
        ring_->show();
    }

    // The table scrolls itself to the row; a page that holds a table as tall as its rows scrolls too.
    void bringIntoView() {
        view_->scrollTo(view_->currentIndex());
        // The scroll areas below are steered by the ring's geometry, so it must match the position
        // after scrollTo. The walk then goes through all ancestors, so nested scroll areas each
        // bring the ring into view; a 40 pixel row asks for 40 pixels above and below it.
        placeRing();
        for (QWidget* w = view_->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget())
                if (area->widget()->isAncestorOf(ring_))
                    area->ensureWidgetVisible(
                        ring_, 0, ring_->height());  // a row's room around it: the header at the top
    }

    // The keyboard focus stays on the table itself, so moving between rows gives no focus event
    // for a cell; one is sent here by hand.
    void announce() {
        if (!QAccessible::isActive()) return;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view_);
        QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
        const QModelIndex current = view_->currentIndex();
        QAccessibleInterface* cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
        if (!cell) return;
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }

    QTableView* view_;
    RowRing* ring_;
};

}  // namespace

void makeRowsKeyboardReachable(QTableView& view) {
    // The property on the view makes a repeated call do nothing, instead of adding a second ring
    // and event filter.
    if (rowsKeyboardReachable(view)) return;
    view.setProperty(kReachableProperty, true);
    view.setFocusPolicy(Qt::TabFocus);
    // Tab would otherwise step from cell to cell instead of leaving the table.
    view.setTabKeyNavigation(false);
    // The view owns it as parent, so it goes when the view does.
    new RowKeyboard(view);
}

bool rowsKeyboardReachable(const QTableView& view) {
    return view.property(kReachableProperty).toBool();
}

}  // namespace core_module
