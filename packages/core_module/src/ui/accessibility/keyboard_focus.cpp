#include "core_module/src/ui/accessibility/keyboard_focus.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/accessibility/accessible_shown.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/table/table_keyboard.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace core_module {

namespace {

constexpr int kFocusRingWidth = 2;
// How the control with the focus got it: Qt's own chain hands it on by Tab's reason when the
// control that had it is hidden (a page covering another), a page's choice is another reason.
Qt::FocusReason focusInReason = Qt::OtherFocusReason;
const QColor kFocusRingColor(0x1A, 0x73, 0xE8);

// A painted control declared a button or check box, pressed through its own press() or tap().
const char* declaredPressOf(const QWidget& w) {
    const QString role = declaredRoleOf(w);
    if (role != QLatin1String("button") && role != QLatin1String("checkBox")) return nullptr;
    const QMetaObject* meta = w.metaObject();
    if (meta->indexOfMethod("press()") >= 0) return "press";
    if (meta->indexOfMethod("tap()") >= 0) return "tap";
    return nullptr;
}

// The tap area a declared control draws itself on: the control is the stop, not its surface.
bool isSurfaceOfDeclaredControl(const QWidget& w) {
    const QWidget* owner = w.parentWidget();
    return qobject_cast<const zu_devora_zar::SingleGestureDetector*>(&w) && owner &&
           w.accessibleName().isEmpty() && !declaredRoleOf(*owner).isEmpty();
}

bool takesTab(const QWidget& w) {
    if (isSurfaceOfDeclaredControl(w)) return false;
    return (w.focusPolicy() & Qt::TabFocus) && w.isEnabled() && !w.focusProxy();
}

bool isActivation(const QKeyEvent& key) {
    const bool activates =
        key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space;
    return activates && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A multi-line box (notes, a reason, an address) would take Tab as a character and keep the
// keyboard in it: every one passes Tab on, whoever made it.
void passTabOn(QWidget& w) {
    if (auto* edit = qobject_cast<QTextEdit*>(&w))
        edit->setTabChangesFocus(true);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&w))
        plain->setTabChangesFocus(true);
}

std::vector<QWidget*> shownChildren(const QWidget& parent) {
    std::vector<QWidget*> children;
    for (QObject* o : parent.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden()) continue;
        if (auto* dialog = qobject_cast<DialogRoute*>(w); dialog && dialog->isPopped()) continue;
        children.push_back(w);
    }
    return children;
}

// Rows from the top: a child whose top is above the middle of the row's first joins it; in a
// row, from the start edge.
void sortInReadingOrder(std::vector<QWidget*>& children, bool rightToLeft) {
    std::stable_sort(children.begin(), children.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    auto rowStart = children.begin();
    while (rowStart != children.end()) {
        const int rowMiddle = (*rowStart)->y() + std::max(1, (*rowStart)->height() / 2);
        auto rowEnd = std::find_if(rowStart, children.end(),
                                   [rowMiddle](const QWidget* w) { return w->y() >= rowMiddle; });
        if (rowEnd == rowStart) ++rowEnd;
        std::stable_sort(rowStart, rowEnd, [rightToLeft](const QWidget* a, const QWidget* b) {
            return rightToLeft ? a->geometry().right() > b->geometry().right() : a->x() < b->x();
        });
        rowStart = rowEnd;
    }
}

// A list of cards is one stop of the round, not every card's controls: the controls of one row,
// the row with the focus, else the first; Up and Down go from row to row. A row is a child of
// what holds all the list's controls.
// What holds every one of `stops` (two at least): its children are the rows or cells.
QWidget* holderOfCards(const std::vector<QWidget*>& stops) {
    if (stops.size() < 2) return nullptr;
    QWidget* rows = stops.front()->parentWidget();
    while (rows && !std::all_of(stops.begin(), stops.end(),
                                [rows](const QWidget* w) { return rows->isAncestorOf(w); }))
        rows = rows->parentWidget();
    return rows;
}

QWidget* cardOf(QWidget* stop, const QWidget& rows) {
    while (stop->parentWidget() != &rows) stop = stop->parentWidget();
    return stop;
}

void keepOneCardRow(std::vector<QWidget*>& stops) {
    QWidget* rows = holderOfCards(stops);
    if (!rows) return;
    auto rowOf = [rows](QWidget* w) { return cardOf(w, *rows); };
    const QWidget* focus = QApplication::focusWidget();
    QWidget* kept = rowOf(stops.front());
    for (QWidget* w : stops)
        if (w == focus || w->isAncestorOf(focus)) kept = rowOf(w);
    std::erase_if(stops, [&](QWidget* w) { return rowOf(w) != kept; });
}

void collectInReadingOrder(const QWidget& parent, std::vector<QWidget*>& out) {
    auto children = shownChildren(parent);
    // a dialog over the page is a scope of its own, never a part of the page's round
    std::erase_if(children, [](const QWidget* w) { return qobject_cast<const DialogRoute*>(w) != nullptr; });
    sortInReadingOrder(children, parent.layoutDirection() == Qt::RightToLeft);
    for (QWidget* child : children) {
        if (takesTab(*child)) out.push_back(child);
        if (!child->property(kCardListProperty).toBool() && !child->property(kCardGridProperty).toBool()) {
            collectInReadingOrder(*child, out);
            continue;
        }
        std::vector<QWidget*> listed;
        collectInReadingOrder(*child, listed);
        keepOneCardRow(listed);
        out.insert(out.end(), listed.begin(), listed.end());
    }
}

// The grid of cards `w` lies in, null when none.
QWidget* cardGridAround(const QWidget& w) {
    for (QWidget* up = w.parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (up->property(kCardGridProperty).toBool()) return up;
    return nullptr;
}

struct GridCell {
    QWidget* cell = nullptr;
    QWidget* firstStop = nullptr;
    QRect place;  // in the grid's coordinates
};

// The grid's shown cells with a stop, in reading order.
std::vector<GridCell> gridCellsOf(QWidget& grid) {
    std::vector<QWidget*> stops;
    collectInReadingOrder(grid, stops);
    std::vector<GridCell> cells;
    QWidget* holder = holderOfCards(stops);
    if (!holder) {
        if (!stops.empty()) cells.push_back({stops.front(), stops.front(), {}});
        return cells;
    }
    for (QWidget* stop : stops) {
        QWidget* cell = cardOf(stop, *holder);
        if (!cells.empty() && cells.back().cell == cell) continue;
        cells.push_back({cell, stop, QRect(cell->mapTo(&grid, QPoint(0, 0)), cell->size())});
    }
    return cells;
}

// The cell an arrow leads to from `at`: Left and Right the one before or after in reading order
// (mirrored in a right-to-left language), Up and Down the nearest of the row above or below.
const GridCell* gridNeighbour(const std::vector<GridCell>& cells, std::size_t at, int key, bool rightToLeft) {
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const bool forward = (key == Qt::Key_Right) != rightToLeft;
        if (forward) return at + 1 < cells.size() ? &cells[at + 1] : nullptr;
        return at > 0 ? &cells[at - 1] : nullptr;
    }
    const QRect from = cells[at].place;
    const bool down = key == Qt::Key_Down;
    const GridCell* best = nullptr;
    auto rowDistance = [&](const QRect& r) {
        return down ? r.top() - from.center().y() : from.center().y() - r.bottom();
    };
    auto across = [&](const QRect& r) { return std::abs(r.center().x() - from.center().x()); };
    for (const GridCell& cell : cells) {
        if (rowDistance(cell.place) <= 0) continue;
        if (!best || rowDistance(cell.place) < rowDistance(best->place) ||
            (rowDistance(cell.place) == rowDistance(best->place) && across(cell.place) < across(best->place)))
            best = &cell;
    }
    return best;
}

// Scrolls the nearest scroll area around `w` until it is in view.
void showInScrollArea(QWidget& w) {
    for (QWidget* up = w.parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(&w, 0, 0);
            return;
        }
}

class FocusRing : public QWidget {
public:
    FocusRing() {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("keyboardFocusRing"));
        hide();
    }

    void follow(QWidget* target) {
        for (auto& w : watched_)
            if (w) w->removeEventFilter(this);
        watched_.clear();
        target_ = target;
        if (!target) {
            hide();
            return;
        }
        for (QWidget* w = target; w && !w->isWindow(); w = w->parentWidget()) {
            w->installEventFilter(this);
            watched_.emplace_back(w);
        }
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                place();
                break;
            default:
                break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kFocusRingColor, kFocusRingWidth));
        const qreal inset = kFocusRingWidth / 2.0;
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 6, 6);
    }

private:
    void place() {
        if (!target_ || !target_->isVisible()) {
            hide();
            return;
        }
        QWidget* window = target_->window();
        if (parentWidget() != window) setParent(window);
        const QPoint topLeft = target_->mapTo(window, QPoint(0, 0));
        setGeometry(QRect(topLeft, target_->size())
                        .adjusted(-kFocusRingWidth, -kFocusRingWidth, kFocusRingWidth, kFocusRingWidth));
        raise();
        show();
    }

    QPointer<QWidget> target_;
    std::vector<QPointer<QWidget>> watched_;
};

// Tab in reading order, and the ring on what the keyboard reached, text boxes too (a caret in an
// empty box is hard to see).
class KeyboardFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (moveFocus(watched, *static_cast<QKeyEvent*>(event))) return true;
                if (downIntoResults(watched, *static_cast<QKeyEvent*>(event))) return true;
                if (moveInCardGrid(watched, *static_cast<QKeyEvent*>(event))) return true;
                if (pressOnEnter(watched, *static_cast<QKeyEvent*>(event))) return true;
                if (pressDeclared(watched, *static_cast<QKeyEvent*>(event))) return true;
                break;
            case QEvent::Polish:
                if (auto* w = qobject_cast<QWidget*>(watched)) {
                    if (w->focusPolicy() == Qt::NoFocus && declaredPressOf(*w))
                        w->setFocusPolicy(Qt::TabFocus);
                    passTabOn(*w);
                }
                break;
            case QEvent::MouseButtonPress:
                fromKeyboard_ = false;
                ring().follow(nullptr);
                break;
            case QEvent::FocusIn:
                if (watched == QApplication::focusWidget()) {
                    focusInReason = static_cast<QFocusEvent*>(event)->reason();
                    showRing();
                }
                break;
            case QEvent::FocusOut:
                if (!QApplication::focusWidget()) ring().follow(nullptr);
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool moveFocus(QObject* watched, const QKeyEvent& key) {
        const bool tab = key.key() == Qt::Key_Tab && !(key.modifiers() & ~Qt::ShiftModifier);
        const bool backtab = key.key() == Qt::Key_Backtab;
        if (!tab && !backtab) return false;
        QWidget* focus = QApplication::focusWidget();
        // each key reaches its window's handlers first; answer it once, for the focused widget (or
        // the window itself while nothing in it has the focus)
        auto* windowWidget = qobject_cast<QWidget*>(watched);
        const bool forNoFocus = !focus && windowWidget && windowWidget->isWindow();
        if (!forNoFocus && (!focus || watched != focus)) return false;
        QWidget& scope = keyboardFocusScope(*(focus ? focus->window() : windowWidget));
        const auto order = keyboardFocusOrder(scope);
        if (order.empty()) return false;
        const bool forward = tab && !(key.modifiers() & Qt::ShiftModifier);
        auto at = std::find(order.begin(), order.end(), focus);
        QWidget* next = nullptr;
        if (at == order.end()) {
            next = forward ? order.front() : order.back();
        } else if (forward) {
            next = std::next(at) == order.end() ? order.front() : *std::next(at);
        } else {
            next = at == order.begin() ? order.back() : *std::prev(at);
        }
        fromKeyboard_ = true;
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        showRing();
        return true;
    }

    // Down in a search field goes into the list of what it found: the first list with rows after
    // it in the round, past buttons, never past another text box.
    bool downIntoResults(QObject* watched, const QKeyEvent& key) {
        if (key.key() != Qt::Key_Down || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field || field != QApplication::focusWidget() || !isPlainTextField(*field)) return false;
        const auto order = keyboardFocusOrder(keyboardFocusScope(*field->window()));
        auto at = std::find(order.begin(), order.end(), field);
        if (at == order.end()) return false;
        for (auto it = std::next(at); it != order.end(); ++it) {
            if (auto* list = qobject_cast<QTableView*>(*it); list && rowsKeyboardReachable(*list)) {
                if (!list->model() || list->model()->rowCount() == 0) return false;
                fromKeyboard_ = true;
                list->setFocus(Qt::TabFocusReason);
                showRing();
                return true;
            }
            if (isCardListRow(**it)) {
                fromKeyboard_ = true;
                (*it)->setFocus(Qt::TabFocusReason);
                showInScrollArea(**it);
                showRing();
                return true;
            }
            if (takesTypedText(*it)) return false;
        }
        return false;
    }

    // A row's control of a list of cards (or a cell's of a grid): the first such stop is Down's way in.
    static bool isCardListRow(const QWidget& stop) {
        for (const QWidget* up = stop.parentWidget(); up && !up->isWindow(); up = up->parentWidget())
            if (up->property(kCardListProperty).toBool() || up->property(kCardGridProperty).toBool())
                return true;
        return false;
    }

    // The arrows in a grid of cards go from cell to cell; at its edge the focus stays.
    bool moveInCardGrid(QObject* watched, const QKeyEvent& key) {
        const int k = key.key();
        const bool arrow = k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down;
        if (!arrow || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        QWidget* focus = QApplication::focusWidget();
        if (!focus || watched != focus || takesTypedText(focus)) return false;
        QWidget* grid = cardGridAround(*focus);
        if (!grid) return false;
        const auto cells = gridCellsOf(*grid);
        const auto at = std::find_if(cells.begin(), cells.end(), [focus](const GridCell& c) {
            return c.cell == focus || c.cell->isAncestorOf(focus);
        });
        if (at == cells.end()) return false;
        const GridCell* next = gridNeighbour(cells, std::size_t(at - cells.begin()), k,
                                             grid->layoutDirection() == Qt::RightToLeft);
        if (!next) return true;
        fromKeyboard_ = true;
        next->firstStop->setFocus(Qt::TabFocusReason);
        scrollIntoView(*next->firstStop);
        showRing();
        return true;
    }

    static bool isPlainTextField(const QLineEdit& field) {
        const QWidget* owner = field.parentWidget();
        return !qobject_cast<const QAbstractSpinBox*>(owner) && !(owner && owner->inherits("QComboBox"));
    }

    // Qt's buttons take Space; Enter presses them too, as every other control of the program
    bool pressOnEnter(QObject* watched, const QKeyEvent& key) {
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        if (!enter || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || button != QApplication::focusWidget() || !button->isEnabled()) return false;
        if (!key.isAutoRepeat()) button->click();
        return true;
    }

    bool pressDeclared(QObject* watched, const QKeyEvent& key) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w != QApplication::focusWidget() || !isActivation(key)) return false;
        const char* press = declaredPressOf(*w);
        if (!press) return false;
        if (!key.isAutoRepeat()) QMetaObject::invokeMethod(w, press, Qt::DirectConnection);
        return true;
    }

    void showRing() {
        QWidget* focus = QApplication::focusWidget();
        if (!fromKeyboard_ || !focus) return ring().follow(nullptr);
        ring().follow(focus);
    }

    FocusRing& ring() {
        if (!ring_) ring_ = new FocusRing;
        return *ring_;
    }

    bool fromKeyboard_ = false;
    QPointer<FocusRing> ring_;
};

}  // namespace

bool takesTypedText(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

namespace {

constexpr char kTabFollowsProperty[] = "keyboardTabFollows";

QWidget* anchorOf(const QWidget& part) {
    return part.property(kTabFollowsProperty).value<QPointer<QWidget>>().data();
}

// The nearest part around `w` under `scope` that follows an anchor, null when none.
QWidget* followingPartOf(QWidget* w, const QWidget& scope) {
    for (QWidget* up = w; up && up != &scope; up = up->parentWidget())
        if (anchorOf(*up)) return up;
    return nullptr;
}

// Moves the stops of each part that follows an anchor to just after the anchor's last stop; a
// part whose anchor has no stop in the round keeps its reading place.
void placeFollowingParts(std::vector<QWidget*>& order, const QWidget& scope) {
    std::vector<QWidget*> parts;
    for (QWidget* w : order)
        if (QWidget* part = followingPartOf(w, scope); part && std::ranges::find(parts, part) == parts.end())
            parts.push_back(part);
    for (QWidget* part : parts) {
        QWidget* anchor = anchorOf(*part);
        auto inAnchor = [anchor](const QWidget* w) { return w == anchor || anchor->isAncestorOf(w); };
        auto inPart = [&](QWidget* w) { return followingPartOf(w, scope) == part; };
        if (anchor == part || part->isAncestorOf(anchor) || std::ranges::none_of(order, inAnchor)) continue;
        std::vector<QWidget*> moved;
        std::ranges::copy_if(order, std::back_inserter(moved), inPart);
        std::erase_if(order, inPart);
        const auto last = std::find_if(order.rbegin(), order.rend(), inAnchor);
        order.insert(last.base(), moved.begin(), moved.end());
    }
}

}  // namespace

void setTabFollows(QWidget& part, QWidget* anchor) {
    part.setProperty(kTabFollowsProperty,
                     anchor ? QVariant::fromValue(QPointer<QWidget>(anchor)) : QVariant());
}

std::vector<QWidget*> keyboardFocusOrder(QWidget& scope) {
    std::vector<QWidget*> order;
    collectInReadingOrder(scope, order);
    placeFollowingParts(order, scope);
    return order;
}

namespace {

// A page's way back is its first control, seldom the one a person came for.
bool isBackControl(const QWidget& w) {
    const QString name = w.accessibleName();
    return !name.isEmpty() && (name == S::current().back_t() || name == QLatin1String("Back"));
}

// A surface that scrolls, a stop of Qt's own but no control: a list or a text box is one.
bool isBareSurface(const QWidget& w) {
    return qobject_cast<const QAbstractScrollArea*>(&w) && !qobject_cast<const QAbstractItemView*>(&w) &&
           !takesTypedText(&w);
}

// The page a window shows now: the innermost page a router shows (nested routers: a tab's page).
QWidget* currentPageOf(QWidget& window) {
    QWidget* page = nullptr;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisible() && w->property(kCurrentPageProperty).toBool() && (!page || page->isAncestorOf(w)))
            page = w;
    return page;
}

bool inMarkedStart(const QWidget& w, const QWidget& scope) {
    for (const QWidget* up = &w; up && up != &scope; up = up->parentWidget())
        if (up->property(kKeyboardStartProperty).toBool()) return true;
    return false;
}

QWidget* firstOf(const std::vector<QWidget*>& order, bool typedTextFirst);

QWidget* firstIn(QWidget& scope, bool typedTextFirst) {
    const auto order = keyboardFocusOrder(scope);
    std::vector<QWidget*> start;
    std::copy_if(order.begin(), order.end(), std::back_inserter(start),
                 [&scope](const QWidget* w) { return inMarkedStart(*w, scope); });
    if (QWidget* first = firstOf(start, typedTextFirst); first && !isBackControl(*first)) return first;
    return firstOf(order, typedTextFirst);
}

QWidget* firstOf(const std::vector<QWidget*>& order, bool typedTextFirst) {
    auto typesText = [](const QWidget* w) { return takesTypedText(w) && !w->property("readOnly").toBool(); };
    if (typedTextFirst) {
        const auto box = std::find_if(order.begin(), order.end(), typesText);
        if (box != order.end()) return *box;
    }
    QWidget* back = nullptr;
    for (QWidget* w : order) {
        if (takesTypedText(w) && !typedTextFirst) continue;
        if (isBareSurface(*w)) continue;
        if (!isBackControl(*w)) return w;
        if (!back) back = w;
    }
    return back;
}

}  // namespace

QWidget* firstKeyboardControl(QWidget& within, bool typedTextFirst) {
    QWidget& scope = within.isWindow() ? keyboardFocusScope(within) : within;
    // a part that holds the window's page (the window itself, a frame with the navigation): the
    // page's first control before the navigation around it
    const bool dialog =
        qobject_cast<DialogRoute*>(&scope) ||
        (!within.isWindow() && scope.window() && &keyboardFocusScope(*scope.window()) != scope.window());
    if (!dialog && scope.window())
        if (QWidget* page = currentPageOf(*scope.window());
            page && (page == &scope || scope.isAncestorOf(page)))
            if (QWidget* first = firstIn(*page, typedTextFirst)) return first;
    return firstIn(scope, typedTextFirst);
}

namespace {

// A scanner of the page (or around it) hears the keys typed; a text box would take them too.
bool holdsScannerOnShow(const QWidget& page) {
    for (const QWidget* up = &page; up; up = up->parentWidget())
        if (up->property(kScansTypedKeysProperty).toBool()) return true;
    const auto inside = page.findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(), [](const QWidget* w) {
        return w->isVisible() && w->property(kScansTypedKeysProperty).toBool();
    });
}

// Follows a page just shown until the person acts (a key, a press): each widget shown in it (the
// form replacing a loading indicator, cells drawn again) gives its first control the focus while the
// focus is still where this left it, or was dropped with a control the page drew again. Ends once
// the page is covered or gone, a dialog opens over it, or the focus went elsewhere.
class PageFocus : public QObject {
public:
    // not a child of the page, which may count or clear what it holds
    explicit PageFocus(QWidget& page) : QObject(qApp), page_(&page) {
        connect(&page, &QObject::destroyed, this, &QObject::deleteLater);
    }

    // False once it is done.
    bool place() {
        scheduled_ = false;
        if (!page_ || !page_->isVisible()) return false;
        QWidget* window = page_->window();
        if (&keyboardFocusScope(*window) != window) return false;  // the dialog keeps the focus now
        QWidget* focus = QApplication::focusWidget();
        const bool dropped = placedOnce_ && (!placed_ || !placed_->isVisible());
        // the first time, the page's opener chose it; later, only what this placed is moved on
        const bool ours = !placedOnce_ || !focus || !focus->isVisible() || focus == placed_ || dropped;
        if (!ours) return false;
        QWidget* first = firstKeyboardControl(*page_, !holdsScannerOnShow(*page_));
        if (!first) return true;
        if (first != focus) {
            first->setFocus(Qt::OtherFocusReason);
            showInScrollArea(*first);  // a form's first field may lie below the fold
        }
        placed_ = first;
        placedOnce_ = true;
        return true;
    }

    void follow() {
        if (!place()) return deleteLater();
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
                qApp->removeEventFilter(this);
                deleteLater();
                break;
            case QEvent::Show:
                if (auto* w = qobject_cast<QWidget*>(watched);
                    w && !scheduled_ && page_ && page_->isAncestorOf(w)) {
                    scheduled_ = true;
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            if (!place()) deleteLater();
                        },
                        Qt::QueuedConnection);
                }
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> page_;
    QPointer<QWidget> placed_;
    bool placedOnce_ = false;
    bool scheduled_ = false;
};

}  // namespace

void focusPageFirstControl(QWidget& page) {
    // a control the page chose stays, not one Qt's chain handed the focus on to (the page's first
    // made, often its way back), which is seldom what the page is for
    const QWidget* focus = QApplication::focusWidget();
    const bool byChain = focusInReason == Qt::TabFocusReason || focusInReason == Qt::BacktabFocusReason ||
                         focusInReason == Qt::ActiveWindowFocusReason;
    // nor one beside the part the page marks as its start (what a closing dialog handed on to)
    const auto marked = page.findChildren<QWidget*>();
    const bool marksStart = std::any_of(marked.begin(), marked.end(), [](const QWidget* w) {
        return w->property(kKeyboardStartProperty).toBool();
    });
    const bool besideStart = focus && marksStart && !inMarkedStart(*focus, page);
    if (focus && focus->isVisible() && page.isAncestorOf(focus) && !isBackControl(*focus) && !byChain &&
        !besideStart)
        return;
    static QPointer<PageFocus> following;  // one page at a time: the page shown now
    if (following) following->deleteLater();
    following = new PageFocus(page);
    following->follow();
}

QWidget& keyboardFocusScope(QWidget& window) {
    QWidget* top = nullptr;
    for (QObject* o : window.children()) {
        auto* dialog = qobject_cast<DialogRoute*>(o);
        if (dialog && !dialog->isHidden() && !dialog->isPopped()) top = dialog;  // the last child is on top
    }
    return top ? *top : window;
}

void installKeyboardFocus() {
    static const bool installed = [] {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(new KeyboardFocus(app));
        DialogRoute::setFirstControlFinder(&firstKeyboardControl);
        return true;
    }();
    (void)installed;
}

}  // namespace core_module
