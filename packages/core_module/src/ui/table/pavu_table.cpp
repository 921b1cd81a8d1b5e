/*
 * Builds a table from parts that share one row model, each a header row over a QTableView that
 * hides the columns of other parts. Without frozen columns there is one part; otherwise each
 * frozen column has its own and the rest share a scrolling one. PavuTable keeps selection and
 * vertical scrolling equal across them. Text cells are painted by a delegate, while cellBuilder
 * columns hold real widgets that updateCellWidgets() makes and releases as rows come and go. New
 * rows arrive through a model reset, whose handler refreshes whatever depends on them.
 */
#include "core_module/src/ui/table/pavu_table.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/scrollbar/pavu_scrollbar.h"
#include "core_module/src/ui/table/table_keyboard.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace core_module {

namespace detail {

// The records as Qt's views read them: display text with the placeholder, tooltip when asked.
class PavuTableModel : public QAbstractTableModel {
public:
    PavuTableModel(const std::vector<PavuTableColumn>& columns, QList<PavuTableRow> rows)
        : columns_(columns), rows_(std::move(rows)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // The table is flat: a valid parent is a cell, and cells have no children.
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const auto& column = columns_[std::size_t(index.column())];
        if (role == Qt::DisplayRole) return pavuTableCellText(column, index.row(), rows_[index.row()]);
        if (role == Qt::ToolTipRole && column.showTooltip)
            return pavuTableCellText(column, index.row(), rows_[index.row()]);
        return {};
    }
    // the titles, for a reader: the table draws its own header row
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= int(columns_.size()))
            return {};
        return columns_[std::size_t(section)].title;
    }
    void setRows(QList<PavuTableRow> rows) {
        // The views drop their state and index widgets on the reset. modelReset is emitted by
        // endResetModel(), so its listeners already read the new rows.
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    const PavuTableRow& row(int index) const { return rows_[index]; }
    const PavuTableColumn& column(int index) const { return columns_[std::size_t(index)]; }

private:
    // A reference to the owner's columns, not a copy: that vector must outlive the model and stay
    // in place. The rows belong to the model.
    const std::vector<PavuTableColumn>& columns_;
    QList<PavuTableRow> rows_;
};

// One part of the table: a header row over a body view showing some of the columns.
struct PavuTablePart {
    // Numbers of the model's columns, not positions within the part. The two maps below use the
    // same numbers.
    std::vector<int> columns;
    bool scrolling = false;
    QWidget* box = nullptr;
    // Stays null in a frozen part, whose header sits in the box directly.
    QScrollArea* headerScroll = nullptr;
    QWidget* headerRow = nullptr;
    std::map<int, QWidget*> headerCells;
    QTableView* view = nullptr;
    // Keyed by row and column. The view owns these widgets and may delete them, so the pointers
    // are guarded.
    std::map<std::pair<int, int>, QPointer<QWidget>> cellWidgets;
};

}  // namespace detail

namespace {

// Up to two lines, the second ending in an ellipsis when the text goes on.
QStringList pavuTableLines(const QString& text, const QFont& font, qreal width) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the line is asked for its length, because it decides
        // where the line breaks.
        line.setLineWidth(width);
        if (lines.size() == 1) {
            // The second line takes the whole remaining text, not just what the layout would put
            // there, so that eliding can tell whether something is cut off. Simplifying turns line
            // breaks in the rest into spaces.
            const QString rest = text.mid(line.textStart());
            lines << QFontMetricsF(font).elidedText(rest.simplified(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Paints a text cell as row background plus at most two lines. The background is asked for on each
// paint, so a changed selection needs a repaint and no new delegate.
class PavuTableDelegate : public QStyledItemDelegate {
public:
    PavuTableDelegate(std::function<QColor(int row)> background, TextStyle style, qreal minHeight,
                      QObject* parent)
        : QStyledItemDelegate(parent),
          background_(std::move(background)),
          style_(style),
          minHeight_(minHeight) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->fillRect(option.rect, background_(index.row()));
        const QRect box = option.rect.adjusted(8, 6, -8, -6);
        const QFont font = style_.font();
        const QStringList lines = pavuTableLines(index.data().toString(), font, box.width());
        const QFontMetricsF m(font);
        const qreal total = lines.size() * m.height();
        // The lines are centred as a block: two lines of 16 in a box 44 high start (44 - 32) / 2 =
        // 6 below its top.
        qreal y = box.top() + (box.height() - total) / 2;
        p->setFont(font);
        p->setPen(style_.color);
        for (const auto& line : lines) {
            p->drawText(QRectF(box.left(), y, box.width(), m.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        line);
            y += m.height();
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QFontMetricsF m(style_.font());
        // The 16 here and the 12 below are the paddings of paint(), 8 on each side and 6 above and
        // below; they must change together. Two lines of 16 need 32 + 12 = 44, which wins over a
        // minimum height of 40.
        const int width = std::max(1, option.rect.width() - 16);
        const auto lines = pavuTableLines(index.data().toString(), style_.font(), width);
        return {option.rect.width(), int(std::max(minHeight_, lines.size() * m.height() + 12))};
    }

private:
    std::function<QColor(int)> background_;
    TextStyle style_;
    qreal minHeight_;
};

// Holds a built cell; a press that its content does not take selects the row. The content takes
// the row's whole height (a lower one is centred), so a link in it is as high as the row.
class PavuTableCellHost : public QWidget {
public:
    PavuTableCellHost(QWidget* content, QColor background, std::function<void()> onTap)
        : background_(background), onTap_(std::move(onTap)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 0, 8, 0);
        row->addWidget(content, 0, Qt::AlignLeft);
        row->addStretch(1);
    }
    void setBackground(QColor c) {
        background_ = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), background_); }
    // Accepting the press keeps it from the view underneath and brings the matching release to
    // this widget.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Letting go outside the cell cancels the tap.
        if (rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }

private:
    QColor background_;
    std::function<void()> onTap_;
};

// A header cell: the title (or the column's own element) on the header colour.
class PavuTableHeaderCell : public QWidget {
public:
    PavuTableHeaderCell(QWidget* content, QColor background, int height) : background_(background) {
        setFixedHeight(height);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 6, 8, 6);
        row->addWidget(content, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), background_); }

private:
    QColor background_;
};

QTableView* makePavuTableView(qreal rowHeight, bool adaptive) {
    auto* view = new QTableView;
    view->horizontalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(
        0);  // widths are ours; the style's floor would widen narrow columns
    view->verticalHeader()->hide();
    view->setShowGrid(false);
    view->setFrameShape(QFrame::NoFrame);
    // The views' own selection is off because PavuTable keeps one selected row for the parts
    // together and colours it itself.
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No view takes focus at first; chooseKeyboardPart() later opens one of them to the Tab key.
    view->setFocusPolicy(Qt::NoFocus);
    // Per-pixel scrolling makes the bar values pixels, so linkVertical() can copy a value from one
    // part to another.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setWordWrap(true);
    auto* rows = view->verticalHeader();
    rows->setMinimumSectionSize(int(rowHeight));
    rows->setDefaultSectionSize(int(rowHeight));
    // Sizing to contents asks the delegate's sizeHint() for each row's height; the fixed mode
    // keeps rowHeight throughout.
    rows->setSectionResizeMode(adaptive ? QHeaderView::ResizeToContents : QHeaderView::Fixed);
    view->setVerticalScrollBar(new PavuScrollbar(Qt::Vertical));
    view->setHorizontalScrollBar(new PavuScrollbar(Qt::Horizontal));
    return view;
}

}  // namespace

// The model refers to params_.columns and copies params_.rows, so params_ must be initialised
// before model_.
PavuTable::PavuTable(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      model_(std::make_unique<detail::PavuTableModel>(params_.columns, params_.rows)) {
    params_.rowHeight = std::max(params_.rowHeight, qreal(kMinTouchTarget));
    // The three colours are given their defaults before any part is built, because the painting
    // code dereferences them without a check.
    if (!params_.oddRowColor) params_.oddRowColor = R::color().backgroundGray;
    if (!params_.evenRowColor) params_.evenRowColor = R::color().whiteText;
    if (!params_.selectedRowColor) params_.selectedRowColor = colorsOf(*this)->theme5;
    emptyView_ = params_.emptyView;
    // Both build functions add their parts to this layout, so it has to exist before they run.
    rowLayout(this, {}, 0);
    if (isFrozenLayout())
        buildFrozenLayout();
    else
        buildPlainLayout();
    chooseKeyboardPart();
    // In the plain layout makePart() has already put the empty view into its stack, which gave it
    // a parent.
    if (emptyView_ && !emptyView_->parent()) {
        // the frozen layout shows only the headers without rows; the view is kept, unseen
        emptyView_->setParent(this);
        emptyView_->hide();
    }
    // Connected after the parts have set their model, so the views have finished their own reset
    // when this runs. Frozen widths are measured again from the new rows before the cells in view
    // are built.
    connect(model_.get(), &QAbstractItemModel::modelReset, this, [this] {
        for (auto& part : parts_) part->cellWidgets.clear();  // the view dropped them
        if (emptyView_ && !parts_.empty()) {
            // Only a plain layout with an empty view has a stack around the body; in the frozen
            // layout the cast yields null and nothing is switched.
            auto* stack = qobject_cast<QStackedWidget*>(parts_.front()->view->parentWidget());
            if (stack) stack->setCurrentIndex(model_->rowCount() == 0 ? 1 : 0);
        }
        for (auto& part : parts_)
            if (!part->scrolling) sizeFrozenPart(*part);
        updateCellWidgets();
    });
}

PavuTable::~PavuTable() = default;

bool PavuTable::isFrozenLayout() const {
    return std::any_of(params_.columns.begin(), params_.columns.end(),
                       [](const auto& c) { return c.frozen != PavuColumnFrozen::none; });
}

// Creates the header and body for the given model columns and stores the part in parts_. The part
// lives on the heap, so the returned pointer stays valid while further parts are added.
detail::PavuTablePart* PavuTable::makePart(std::vector<int> columns, bool scrolling) {
    auto part = std::make_unique<detail::PavuTablePart>();
    part->columns = std::move(columns);
    part->scrolling = scrolling;
    // The box has no parent yet; the caller has to put it into a layout.
    part->box = new QWidget;
    auto* column = columnLayout(part->box, {}, 0);

    part->headerRow = new QWidget;
    auto* headerLayout = rowLayout(part->headerRow, {}, 0);
    for (int c : part->columns) {
        const auto& col = params_.columns[std::size_t(c)];
        QWidget* content = nullptr;
        // A built title gets a callback that selects the first row. It goes through select(), so
        // onRowTap is not called.
        if (col.titleBuilder)
            content = col.titleBuilder([this] { select(0); });
        else {
            auto* text = new TextView(col.title, params_.headerTextStyle);
            text->setMaxLines(2);
            content = text;
        }
        auto* cell = new PavuTableHeaderCell(content, params_.headerColor, int(headerHeight()));
        if (col.showTooltip) cell->setToolTip(col.title);
        headerLayout->addWidget(cell);
        part->headerCells[c] = cell;
    }
    if (!scrolling) headerLayout->addStretch(1);
    part->headerRow->setFixedHeight(int(headerHeight()));

    const bool frozen = isFrozenLayout();
    // Heights by content are used without frozen columns only: each part would measure just its
    // own cells, and rows side by side would no longer line up.
    part->view = makePavuTableView(params_.rowHeight, params_.adaptiveRowHeight && !frozen);
    part->view->setModel(model_.get());
    makeRowsKeyboardReachable(*part->view);
    // A frozen part holds a single column, so its first one tells whether this is an end column.
    // Those take the header's text style in the body too, and sizeFrozenPart() measures them with
    // the same style.
    const bool endColumn =
        !part->columns.empty() &&
        params_.columns[std::size_t(part->columns.front())].frozen == PavuColumnFrozen::end;
    const TextStyle bodyStyle = endColumn ? params_.headerTextStyle : params_.textStyle;
    // The selection and colours are read through the table at paint time. Rows count from 0, so
    // the first one gets the even colour.
    part->view->setItemDelegate(new PavuTableDelegate(
        [this](int row) {
            if (selectedIndex_ == row) return *params_.selectedRowColor;
            return row % 2 ? *params_.oddRowColor : *params_.evenRowColor;
        },
        bodyStyle, params_.rowHeight, part->view));
    // Each view sees the whole model and hides the columns of other parts, which keeps model
    // column numbers valid in each view.
    for (int c = 0; c < model_->columnCount(); ++c)
        part->view->setColumnHidden(
            c, std::find(part->columns.begin(), part->columns.end(), c) == part->columns.end());
    // Clicks on painted cells arrive here, those on built cells through their host's callback;
    // both lead to tapRow().
    connect(part->view, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { tapRow(index.row()); });
    connect(part->view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { updateCellWidgets(); });
    part->view->viewport()->installEventFilter(this);

    if (scrolling) {
        part->headerScroll = new QScrollArea;
        part->headerScroll->setFrameShape(QFrame::NoFrame);
        part->headerScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        part->headerScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        part->headerScroll->setWidget(part->headerRow);
        // The header keeps the fixed width that layoutScrollingColumns() gives it, equal to the
        // sum of the column widths, instead of being stretched to the visible area.
        part->headerScroll->setWidgetResizable(false);
        part->headerScroll->setFixedHeight(int(headerHeight()));
        part->headerScroll->setStyleSheet(QStringLiteral("background: transparent;"));
        column->addWidget(part->headerScroll);
        // the header follows the body sideways and the other way round
        auto* bodyBar = part->view->horizontalScrollBar();
        auto* headBar = part->headerScroll->horizontalScrollBar();
        // The two connections do not chase each other, since setting a scrollbar to the value it
        // already has emits nothing.
        connect(bodyBar, &QScrollBar::valueChanged, headBar, &QScrollBar::setValue);
        connect(headBar, &QScrollBar::valueChanged, bodyBar, &QScrollBar::setValue);
        // A resize of this box is the signal to share out the column widths anew.
        part->box->installEventFilter(this);
    } else {
        column->addWidget(part->headerRow);
    }
    // Page 0 of the stack is the body and page 1 the empty view, the same numbers that the reset
    // handler uses.
    if (emptyView_ && !frozen) {
        auto* stack = new QStackedWidget;
        stack->addWidget(part->view);
        auto* emptyBox = new QWidget;
        auto* emptyLayout = new QVBoxLayout(emptyBox);
        emptyLayout->setContentsMargins(0, 0, 0, 0);
        emptyLayout->addWidget(emptyView_, 0, Qt::AlignCenter);
        stack->addWidget(emptyBox);
        stack->setCurrentIndex(model_->rowCount() == 0 ? 1 : 0);
        column->addWidget(stack, 1);
    } else {
        column->addWidget(part->view, 1);
    }
    parts_.push_back(std::move(part));
    return parts_.back().get();
}

// The rows are one stop: in the part that scrolls sideways, else in the first column's.
void PavuTable::chooseKeyboardPart() {
    const detail::PavuTablePart* keyboard = parts_.empty() ? nullptr : parts_.front().get();
    for (const auto& part : parts_)
        if (part->scrolling) keyboard = part.get();
    // The focus policy doubles as the record of this choice: keyboardView() finds the part by it.
    for (auto& part : parts_) part->view->setFocusPolicy(part.get() == keyboard ? Qt::TabFocus : Qt::NoFocus);
}

QTableView* PavuTable::keyboardView() const {
    for (const auto& part : parts_)
        if (part->view->focusPolicy() != Qt::NoFocus) return part->view;
    return nullptr;
}

void PavuTable::buildPlainLayout() {
    std::vector<int> all;
    for (int c = 0; c < int(params_.columns.size()); ++c) all.push_back(c);
    // The single part always counts as scrolling, so its column widths come from
    // layoutScrollingColumns().
    auto* part = makePart(all, true);
    layout()->addWidget(part->box);
}

void PavuTable::buildFrozenLayout() {
    std::vector<int> start, middle, end;
    for (int c = 0; c < int(params_.columns.size()); ++c) {
        // The groups decide the order on screen, whatever the order of the list: columns A start,
        // B none, C end and D none become A, then B and D together, then C.
        switch (params_.columns[std::size_t(c)].frozen) {
            case PavuColumnFrozen::start:
                start.push_back(c);
                break;
            case PavuColumnFrozen::none:
                middle.push_back(c);
                break;
            case PavuColumnFrozen::end:
                end.push_back(c);
                break;
        }
    }
    auto* row = static_cast<QHBoxLayout*>(layout());
    std::vector<detail::PavuTablePart*> frozen;
    // Each frozen column becomes a part of its own, because sizeFrozenPart() fixes the width of a
    // whole box from one column.
    for (int c : start) frozen.push_back(makePart({c}, false)), row->addWidget(frozen.back()->box);
    if (!middle.empty())
        row->addWidget(makePart(middle, true)->box, 1);
    else
        row->addStretch(1);  // the end columns go to the far edge
    for (int c : end) frozen.push_back(makePart({c}, false)), row->addWidget(frozen.back()->box);
    // Done here once for the rows given at construction; later row lists are measured by the reset
    // handler.
    for (auto* part : frozen) sizeFrozenPart(*part);
    // only the last end column shows the vertical scrollbar; every part scrolls with it
    for (auto& part : parts_) {
        const bool lastEnd = !end.empty() && part->columns.front() == end.back();
        part->view->setVerticalScrollBarPolicy(lastEnd ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (!part->scrolling) part->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        linkVertical(part->view);
    }
}

void PavuTable::linkVertical(QTableView* view) {
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, view](int value) {
        // Setting the other bars makes them emit too, and without this flag each would start
        // another round. The separate updateCellWidgets() connection of each bar still fires, so
        // built cells follow in the linked parts as well.
        if (syncingScroll_) return;
        syncingScroll_ = true;
        for (auto& part : parts_)
            if (part->view != view) part->view->verticalScrollBar()->setValue(value);
        syncingScroll_ = false;
    });
}

// A frozen column is as wide as its widest cell, or exactly its own width.
void PavuTable::sizeFrozenPart(detail::PavuTablePart& part) {
    const int c = part.columns.front();
    const auto& col = params_.columns[std::size_t(c)];
    qreal width = col.width.value_or(0);
    // A missing width, zero or a negative one means measuring: the widest of the header and the
    // cells.
    if (width <= 0) {
        const bool endColumn = col.frozen == PavuColumnFrozen::end;
        const QFontMetricsF body((endColumn ? params_.headerTextStyle : params_.textStyle).font());
        width = part.headerCells[c]->sizeHint().width();
        for (int r = 0; r < model_->rowCount(); ++r) {
            // Built cells have no text to measure; they are sampled below.
            if (col.cellBuilder) continue;
            // The 16 is the side padding of the cell. A text 70.3 wide asks for 86.3, which is
            // rounded up to 87 so that it is not elided for a fraction.
            width = std::max(width, body.horizontalAdvance(pavuTableCellText(col, r, model_->row(r))) + 16);
        }
        if (col.cellBuilder && model_->rowCount() > 0) {
            // built cells are measured on the first row only: building every row would defeat the lazy body
            std::unique_ptr<QWidget> sample(col.cellBuilder(0, model_->row(0), [] {}));
            // The sample serves for its size hint alone and is deleted at the end of this block;
            // its selection callback does nothing.
            if (sample) width = std::max(width, qreal(sample->sizeHint().width() + 16));
        }
        width = std::ceil(width);
    }
    // Body column, header cell and box get the same width, or the header would no longer stand
    // over its column.
    part.view->setColumnWidth(c, int(width));
    part.headerCells[c]->setFixedWidth(int(width));
    part.box->setFixedWidth(int(width));
}

void PavuTable::layoutScrollingColumns() {
    for (auto& part : parts_) {
        if (!part->scrolling) continue;
        std::vector<PavuTableColumn> cols;
        for (int c : part->columns) cols.push_back(params_.columns[std::size_t(c)]);
        // The widths come back in the order of part->columns, which is what the index below relies
        // on.
        const auto widths = pavuScrollingColumnWidths(cols, part->box->width());
        int total = 0;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            // Rounded per column, with the total added up from the rounded values: two columns of
            // 100.4 give 100 + 100 = 200, so the header row ends exactly where its cells do.
            const int w = int(std::round(widths[i]));
            part->view->setColumnWidth(part->columns[i], w);
            part->headerCells[part->columns[i]]->setFixedWidth(w);
            total += w;
        }
        part->headerRow->setFixedWidth(total);
    }
    // Even unchanged widths lead here, so the cells in view are brought up to date after each
    // layout.
    updateCellWidgets();
}

bool PavuTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        for (auto& part : parts_) {
            // Only scrolling parts have a filter on their box, so a frozen part's resize does not
            // come this way. A viewport that changes size may uncover or hide rows.
            if (watched == part->box) layoutScrollingColumns();
            if (watched == part->view->viewport()) updateCellWidgets();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Cells of a cellBuilder exist only for the rows in view; the others are released.
void PavuTable::updateCellWidgets() {
    const int rows = model_->rowCount();
    for (auto& part : parts_) {
        std::vector<int> built;
        for (int c : part->columns)
            if (params_.columns[std::size_t(c)].cellBuilder) built.push_back(c);
        // Parts without a cellBuilder column are fully painted and have nothing to manage.
        if (built.empty()) continue;
        auto* view = part->view;
        int first = rows > 0 ? view->rowAt(0) : -1;
        int last = view->rowAt(view->viewport()->height() - 1);
        // rowAt() gives -1 where there is no row. Three rows in a taller viewport give last = -1,
        // which becomes 2. Without rows both ends are -1, so the loop below releases everything
        // and nothing is built.
        if (first < 0) first = rows > 0 ? 0 : -1;
        if (last < 0) last = rows - 1;
        for (auto it = part->cellWidgets.begin(); it != part->cellWidgets.end();) {
            if (it->first.first < first || it->first.first > last) {
                // Setting a null widget makes the view let go of the old host, and its built
                // content goes with it.
                view->setIndexWidget(model_->index(it->first.first, it->first.second), nullptr);
                it = part->cellWidgets.erase(it);
            } else {
                ++it;
            }
        }
        // A hidden view still releases cells above but builds none.
        if (first < 0 || !view->isVisible()) continue;
        for (int r = first; r <= last; ++r) {
            for (int c : built) {
                // Cells that already exist are kept, so scrolling by one row builds just the row
                // that came into view.
                if (part->cellWidgets.count({r, c})) continue;
                const auto& col = params_.columns[std::size_t(c)];
                QWidget* content = col.cellBuilder(r, model_->row(r), [this, r] { select(r); });
                // A builder may return null; the delegate's painted text then shows, and the
                // builder is asked again at the next update.
                if (!content) continue;
                ++cellWidgetsBuilt_;
                // The colour follows the same rule as the delegate's lambda and
                // refreshSelection(); the three must be changed together, or built and painted
                // cells of one row would differ.
                auto* host = new PavuTableCellHost(
                    content,
                    selectedIndex_ == r ? *params_.selectedRowColor
                                        : (r % 2 ? *params_.oddRowColor : *params_.evenRowColor),
                    [this, r] { tapRow(r); });
                if (col.showTooltip) host->setToolTip(pavuTableCellText(col, r, model_->row(r)));
                view->setIndexWidget(model_->index(r, c), host);
                part->cellWidgets[{r, c}] = host;
            }
        }
    }
}

int PavuTable::cellWidgetsAlive() const {
    int alive = 0;
    for (const auto& part : parts_)
        for (const auto& [key, w] : part->cellWidgets) alive += w ? 1 : 0;
    return alive;
}

void PavuTable::tapRow(int rowIndex) {
    // An index outside the model, such as the -1 of an invalid one, is ignored.
    if (rowIndex < 0 || rowIndex >= model_->rowCount()) return;
    // The row is selected first, so onRowTap already finds it as the current selection.
    select(rowIndex);
    if (params_.onRowTap) params_.onRowTap(rowIndex, model_->row(rowIndex));
}

void PavuTable::select(int rowIndex) {
    // The index is taken unchecked; one without a row simply colours nothing. It is a position,
    // not a record: setRows() leaves it alone, so the same position is highlighted among the new
    // rows.
    selectedIndex_ = rowIndex;
    refreshSelection();
}

void PavuTable::refreshSelection() {
    for (auto& part : parts_) {
        for (auto& [key, w] : part->cellWidgets)
            if (w) {
                const int r = key.first;
                // The cast holds because updateCellWidgets() puts nothing but PavuTableCellHost
                // widgets into this map. Built cells store their colour and must be told of the
                // new one.
                static_cast<PavuTableCellHost*>(w.data())->setBackground(
                    selectedIndex_ == r ? *params_.selectedRowColor
                                        : (r % 2 ? *params_.oddRowColor : *params_.evenRowColor));
            }
        // Painted cells ask for their colour again during this repaint.
        part->view->viewport()->update();
    }
}

void PavuTable::setRows(QList<PavuTableRow> rows) {
    // The rest follows from the modelReset handler set up in the constructor.
    model_->setRows(std::move(rows));
}

// Finds the part by the column's field name; an unknown name gives null, and of two columns with
// the same name the first in part order wins.
QTableView* PavuTable::bodyView(const QString& field) const {
    for (const auto& part : parts_)
        for (int c : part->columns)
            if (params_.columns[std::size_t(c)].field == field) return part->view;
    return nullptr;
}

QWidget* PavuTable::headerCell(const QString& field) const {
    for (const auto& part : parts_)
        for (int c : part->columns)
            if (params_.columns[std::size_t(c)].field == field) return part->headerCells.at(c);
    return nullptr;
}

int PavuTable::columnWidth(const QString& field) const {
    for (const auto& part : parts_)
        for (int c : part->columns)
            if (params_.columns[std::size_t(c)].field == field) return part->view->columnWidth(c);
    // No column has this field; -1 keeps that apart from a real width of 0.
    return -1;
}

QScrollBar* PavuTable::verticalScrollBar() const {
    if (parts_.empty()) return nullptr;
    // The last part stands furthest towards the end and holds the last end column if there is one.
    // In the frozen layout the bars are linked, so moving this one moves the other parts too.
    return parts_.back()->view->verticalScrollBar();
}

}  // namespace core_module
