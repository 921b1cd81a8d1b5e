#include "core_module/src/ui/keyed_column/keyed_column.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace core_module {

namespace {

constexpr int kUnmeasuredRowHeight = 120;  // until one row of the column is measured

}  // namespace

KeyedColumn::KeyedColumn(int spacing, QWidget* parent) : QWidget(parent), spacing_(spacing) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    tops_.push_back(0);
    aroundLater_ = new QTimer(this);
    aroundLater_->setSingleShot(true);
    aroundLater_->setInterval(0);
    connect(aroundLater_, &QTimer::timeout, this, [this] { placeAround(); });
}

// The rows go first, while the column's lookups still answer: a row leaving its focus as it goes
// may call back, and then names no line.
KeyedColumn::~KeyedColumn() {
    std::vector<QWidget*> rows = spare_;
    for (auto& slot : slots_)
        if (slot.row) rows.push_back(std::exchange(slot.row, nullptr));
    indexOfRow_.clear();
    spare_.clear();
    for (QWidget* row : rows) delete row;
}

int KeyedColumn::indexOf(const QWidget* row) const {
    const auto found = indexOfRow_.find(row);
    return found == indexOfRow_.end() ? -1 : int(found->second);
}

QWidget* KeyedColumn::rowWidget(std::size_t index) const {
    return index < slots_.size() ? slots_[index].row : nullptr;
}

std::vector<QWidget*> KeyedColumn::rowWidgets() const {
    std::vector<std::pair<std::size_t, QWidget*>> made;
    for (const auto& [row, index] : indexOfRow_) made.emplace_back(index, const_cast<QWidget*>(row));
    std::sort(made.begin(), made.end());
    std::vector<QWidget*> rows;
    for (const auto& [index, row] : made) rows.push_back(row);
    return rows;
}

int KeyedColumn::rowTop(std::size_t index) const {
    return tops_[std::min(index, slots_.size())];
}

QWidget* KeyedColumn::bringIntoView(std::size_t index) {
    if (index >= slots_.size()) return nullptr;
    findArea();
    if (area_) {
        const int origin = mapTo(area_->viewport(), QPoint(0, 0)).y();
        QScrollBar* bar = area_->verticalScrollBar();
        bar->setValue(bar->value() + origin + tops_[index]);
    }
    place();
    return slots_[index].row;
}

QSize KeyedColumn::sizeHint() const {
    const QWidget* first = indexOfRow_.empty() ? nullptr : indexOfRow_.begin()->first;
    return {first ? first->sizeHint().width() : 0, tops_.back()};
}

QSize KeyedColumn::minimumSizeHint() const {
    const QWidget* first = indexOfRow_.empty() ? nullptr : indexOfRow_.begin()->first;
    return {first ? first->minimumSizeHint().width() : 0, tops_.back()};
}

void KeyedColumn::setGrid(Grid grid) {
    grid.columns = std::max(1, grid.columns);
    grid_ = grid;
    spacing_ = grid.lineSpacing;
    for (auto& slot : slots_) slot.height = grid.rowHeight;
    topsStale_ = true;
    place();
}

void KeyedColumn::appendKeys(std::vector<std::string> keys) {
    // no reserve of the exact size: page after page, that would copy every slot each time
    for (auto& key : keys) slots_.push_back({.key = std::move(key), .height = grid_ ? grid_->rowHeight : -1});
    if (!grid_) topsStale_ = true;  // a grid's tops only grow
    place();
}

void KeyedColumn::setKeys(std::vector<std::string> keys) {
    std::unordered_map<std::string, std::vector<std::size_t>> byKey;  // the old slots, in order
    for (std::size_t i = 0; i < slots_.size(); ++i) byKey[slots_[i].key].push_back(i);
    std::unordered_map<std::string, std::size_t> taken;
    std::vector<bool> kept(slots_.size(), false);
    std::vector<Slot> next(keys.size());
    for (std::size_t j = 0; j < keys.size(); ++j) {
        next[j].key = std::move(keys[j]);
        if (grid_) next[j].height = grid_->rowHeight;
        const auto old = byKey.find(next[j].key);
        if (old == byKey.end()) continue;
        std::size_t& at = taken[next[j].key];
        if (at == old->second.size()) continue;
        const std::size_t from = old->second[at++];
        kept[from] = true;
        next[j].row = slots_[from].row;
        next[j].height = slots_[from].height;
    }
    std::vector<QWidget*> gone;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!kept[i] && slots_[i].row) gone.push_back(slots_[i].row);
    // the new places first: a row going may call back as it goes, and then names nothing
    slots_ = std::move(next);
    topsStale_ = true;
    indexOfRow_.clear();
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].row) indexOfRow_[slots_[i].row] = i;
    for (QWidget* row : gone) {
        row->hide();
        spare_.push_back(row);
    }
    orderMade();
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].row) drawRow(slots_[i].row, i);
    place();
}

bool KeyedColumn::event(QEvent* event) {
    // a row's size changed
    if (event->type() == QEvent::LayoutRequest) place();
    if (event->type() == QEvent::Paint) viewDrawn();
    return QWidget::event(event);
}

void KeyedColumn::viewDrawn() {
    if (!aroundAfterPaint_) return;
    aroundAfterPaint_ = false;
    aroundLater_->start();
}

bool KeyedColumn::eventFilter(QObject* watched, QEvent* event) {
    if (area_ && watched == area_->viewport() && event->type() == QEvent::Resize) place();
    if (event->type() == QEvent::Paint && (!area_ || watched != area_->viewport())) viewDrawn();  // a row
    return QWidget::eventFilter(watched, event);
}

void KeyedColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->oldSize().width() != width() && !grid_) {
        for (auto& slot : slots_) slot.height = -1;  // measured again at the new width when made
        topsStale_ = true;
    }
    place();
}

void KeyedColumn::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    place();
}

void KeyedColumn::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    place();
}

void KeyedColumn::findArea() {
    QAbstractScrollArea* found = nullptr;
    for (QWidget* up = parentWidget(); up && !found; up = up->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(up);
        if (area && area->viewport()->isAncestorOf(this)) found = area;
    }
    if (found == area_) return;
    if (area_) {
        area_->viewport()->removeEventFilter(this);
        disconnect(area_->verticalScrollBar(), nullptr, this, nullptr);
    }
    area_ = found;
    if (!area_) return;
    area_->viewport()->installEventFilter(this);
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
}

KeyedColumn::Window KeyedColumn::window() const {
    if (!area_) return {INT_MIN / 2, INT_MAX / 2, INT_MIN / 2, INT_MAX / 2};
    const QWidget* view = area_->viewport();
    const int top = -mapTo(view, QPoint(0, 0)).y();
    const int height = view->height();
    if (grid_) return {top - grid_->reach, top + height + grid_->reach, top, top + height};
    // a view above, a view and a half below: the rows a reader or Tab reaches next are there
    return {top - height, top + height + height + height / 2, top, top + height};
}

void KeyedColumn::measure(std::size_t index) {
    QWidget* row = slots_[index].row;
    int height = 0;
    if (grid_)
        height = grid_->rowHeight;
    else
        height =
            row->hasHeightForWidth() && width() > 0 ? row->heightForWidth(width()) : row->sizeHint().height();
    if (height != slots_[index].height) topsStale_ = true;
    slots_[index].height = height;
}

// The rows' tops from their heights, an unmeasured row taken at the measured ones' mean; a grid's
// from its lines (those of lines added since, alone).
void KeyedColumn::computeTops() {
    const std::size_t computed = tops_.size() - 1;
    if (!topsStale_ && computed == slots_.size()) return;
    const bool stale = std::exchange(topsStale_, false);
    if (grid_) {
        const std::size_t columns = std::size_t(grid_->columns);
        const int step = grid_->rowHeight + spacing_;
        tops_.resize(slots_.size() + 1);
        for (std::size_t i = stale || computed > slots_.size() ? 0 : computed; i < slots_.size(); ++i)
            tops_[i] = int(i / columns) * step;
        const int lines = int((slots_.size() + columns - 1) / columns);
        tops_.back() = lines == 0 ? 0 : lines * step - spacing_;
        return;
    }
    long long sum = 0;
    long long known = 0;
    for (const auto& slot : slots_)
        if (slot.height >= 0) {
            sum += slot.height;
            ++known;
        }
    const int estimate = known ? int(sum / known) : kUnmeasuredRowHeight;
    tops_.resize(slots_.size() + 1);
    int top = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        tops_[i] = top;
        top += (slots_[i].height >= 0 ? slots_[i].height : estimate) + spacing_;
    }
    tops_.back() = slots_.empty() ? 0 : top - spacing_;
}

// A row's place: the full width below the rows before, or a grid's cell.
QRect KeyedColumn::rowRect(std::size_t index) const {
    if (!grid_) return {0, tops_[index], width(), slots_[index].height};
    const int columns = grid_->columns;
    const int column = int(index % std::size_t(columns));
    const int cells = std::max(0, width() - (columns - 1) * grid_->columnSpacing);
    const int left = cells * column / columns;
    const int right = cells * (column + 1) / columns;
    return {column * grid_->columnSpacing + left, tops_[index], right - left, grid_->rowHeight};
}

// The made row of the first line after `index` that has one, null for none.
QWidget* KeyedColumn::nextMade(std::size_t index) const {
    QWidget* next = nullptr;
    std::size_t nextIndex = slots_.size();
    for (const auto& [made, at] : indexOfRow_)
        if (at > index && at < nextIndex) {
            next = const_cast<QWidget*>(made);
            nextIndex = at;
        }
    return next;
}

// A made row goes under the next made line's row among the column's children (above them all when
// none follows): the made rows stand in their lines' order, as assistive technology reads them.
void KeyedColumn::orderAmongMade(QWidget* row, QWidget* next) {
    if (next)
        row->stackUnder(next);
    else
        row->raise();
}

// After the keys were reordered, where a made row stands out of its line's order among the
// children: from the last line up, each made row under the next line's (one already there stays).
void KeyedColumn::orderMade() {
    std::vector<std::size_t> standing;  // the made rows' lines as the rows stand among the children
    for (QObject* child : children())
        if (child->isWidgetType())
            if (const auto found = indexOfRow_.find(static_cast<QWidget*>(child)); found != indexOfRow_.end())
                standing.push_back(found->second);
    if (std::is_sorted(standing.begin(), standing.end())) return;
    std::sort(standing.begin(), standing.end());
    QWidget* next = nullptr;
    for (auto at = standing.rbegin(); at != standing.rend(); ++at) {
        orderAmongMade(slots_[*at].row, next);
        next = slots_[*at].row;
    }
}

void KeyedColumn::bind(std::size_t index) {
    QWidget* row = nullptr;
    if (!spare_.empty()) {
        row = spare_.back();
        spare_.pop_back();
    } else {
        row = makeRow();
        row->setParent(this);
        row->installEventFilter(this);  // its paints tell the view has drawn
    }
    slots_[index].row = row;
    indexOfRow_[row] = index;
    drawRow(row, index);
    // styled and at its place before it shows: its layout is laid out once, at the row's own size
    row->ensurePolished();
    measure(index);
    row->setGeometry(rowRect(index));
    orderAmongMade(row, nextMade(index));
    row->show();
    Q_EMIT rowMade(index);
}

void KeyedColumn::release(std::size_t index) {
    QWidget* row = std::exchange(slots_[index].row, nullptr);
    indexOfRow_.erase(row);
    row->hide();
    spare_.push_back(row);
}

// The rows in the window made, those out of it given back (but the one holding the focus), every
// made row at its place.
void KeyedColumn::place() {
    if (placing_) return;
    placing_ = true;
    findArea();
    const int before = tops_.back();
    for (const auto& [row, index] : indexOfRow_) measure(index);
    computeTops();
    const auto [from, to, viewFrom, viewTo] = window();
    bool later = false;  // rows around the view left to the next turn
    const QWidget* focused = QApplication::focusWidget();
    // binding rows measures them: the window's lines are found again until they stay the same
    for (int pass = 0; pass < 3; ++pass) {
        const std::size_t n = slots_.size();
        const auto topsEnd = tops_.begin() + std::ptrdiff_t(n);
        std::size_t first = std::size_t(std::upper_bound(tops_.begin(), topsEnd, from) - tops_.begin());
        first = first > 0 ? first - 1 : 0;
        if (grid_) first -= first % std::size_t(grid_->columns);  // a line's cells share its top
        const std::size_t last = std::size_t(std::lower_bound(tops_.begin(), topsEnd, to) - tops_.begin());
        std::vector<std::size_t> outside;
        for (const auto& [row, index] : indexOfRow_)
            if ((index < first || index >= last) &&
                !(focused && (row == focused || row->isAncestorOf(focused))))
                outside.push_back(index);
        for (std::size_t index : outside) release(index);
        bool measured = false;
        for (std::size_t i = first; i < last; ++i) {
            if (slots_[i].row) continue;
            const int bottom = tops_[i] + (slots_[i].height >= 0 ? slots_[i].height : 0);
            if (!aroundNow_ && (bottom < viewFrom || tops_[i] > viewTo)) {
                later = true;
                continue;
            }
            const int was = slots_[i].height;
            bind(i);
            measured = measured || slots_[i].height != was;
        }
        if (!measured) break;
        computeTops();
    }
    for (const auto& [row, index] : indexOfRow_) const_cast<QWidget*>(row)->setGeometry(rowRect(index));
    if (tops_.back() != before) updateGeometry();
    placing_ = false;
    // those around a view on screen wait for it to be drawn: the rows in it show first
    if (later && !aroundLater_->isActive()) {
        if (area_ && area_->viewport()->isVisible())
            aroundAfterPaint_ = true;
        else
            aroundLater_->start();
    }
}

// The rows around the view, made once the view has drawn: the rows in it are on screen first.
void KeyedColumn::placeAround() {
    aroundAfterPaint_ = false;
    aroundNow_ = true;
    place();
    aroundNow_ = false;
}

namespace {

bool takesTab(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled();
}

// A row's widgets taking Tab, in its focus chain's order.
std::vector<QWidget*> tabStops(QWidget* row) {
    std::vector<QWidget*> stops;
    for (QWidget* at = row->nextInFocusChain(); at != row && row->isAncestorOf(at);
         at = at->nextInFocusChain())
        if (takesTab(at)) stops.push_back(at);
    if (stops.empty())  // the chain may not hold a row's widgets together
        for (QWidget* child : row->findChildren<QWidget*>())
            if (takesTab(child)) stops.push_back(child);
    return stops;
}

}  // namespace

// Tab goes through the rows in their lines' order, whichever row was made first: from a row's
// last stop to the next line's first, that row made as it comes.
bool KeyedColumn::focusNextPrevChild(bool next) {
    QWidget* focused = QApplication::focusWidget();
    int index = -1;
    for (QWidget* up = focused; up && up != this && index < 0; up = up->parentWidget())
        if (up->parentWidget() == this) index = indexOf(up);
    if (index < 0) return QWidget::focusNextPrevChild(next);
    const auto stops = tabStops(slots_[std::size_t(index)].row);
    const auto at = std::find(stops.begin(), stops.end(), focused);
    if (at != stops.end() && (next ? at + 1 != stops.end() : at != stops.begin())) {
        focusInView(next ? *(at + 1) : *(at - 1), next);
        return true;
    }
    const int beside = index + (next ? 1 : -1);
    QWidget* target = nullptr;
    if (beside >= 0 && std::size_t(beside) < slots_.size()) {
        QWidget* row = slots_[std::size_t(beside)].row ? slots_[std::size_t(beside)].row
                                                       : bringIntoView(std::size_t(beside));
        const auto besideStops = row ? tabStops(row) : std::vector<QWidget*>{};
        if (!besideStops.empty()) target = next ? besideStops.front() : besideStops.back();
    }
    if (!target) target = focusTargetBeside(next);
    if (!target) return QWidget::focusNextPrevChild(next);
    focusInView(target, next);
    return true;
}

void KeyedColumn::focusInView(QWidget* target, bool next) {
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (auto* area = qobject_cast<QScrollArea*>(area_.data());
        area && area->widget() && area->widget()->isAncestorOf(target))
        area->ensureWidgetVisible(target);
}

// The first widget taking Tab after (or before) the column's own.
QWidget* KeyedColumn::focusTargetBeside(bool next) const {
    const QWidget* self = this;
    for (QWidget* at = next ? self->nextInFocusChain() : self->previousInFocusChain(); at != self;
         at = next ? at->nextInFocusChain() : at->previousInFocusChain())
        if (!isAncestorOf(at) && takesTab(at)) return at;
    return nullptr;
}

}  // namespace core_module
