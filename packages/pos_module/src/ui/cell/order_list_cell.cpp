/*
 * Shows orders as a read-only table whose columns depend on the desk tab, or an empty page when
 * there are none. orderListColumns describes each column with functions that read an order, and
 * OrderListModel calls these to answer the view. On construction and on each resize,
 * applyColumnWidths measures headings and cells, works out an even share and lets
 * orderListFittedWidths squeeze the columns that must stay in view. Status chips are widgets laid
 * over cells, so they must be placed before the first measuring. Tooltips follow a timer driven by
 * the event filter on the table's viewport.
 */
#include "pos_module/src/ui/cell/order_list_cell.h"

#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/table/table_keyboard.h"
#include "core_module/src/ui/widget/etims_status_chip.h"
#include "data_module/src/entity/return_order_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/ui/cell/empty_page.h"
#include "pos_module/src/ui/cell/order_status_display.h"
#include "pos_module/src/ui/cell/order_status_label.h"
#include "pos_module/src/ui/read_only_table.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QScroller>
#include <QStackedLayout>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <limits>
#include <numeric>

namespace pos_module {
namespace {

using data_module::OrderEntity;

// Only an absent value takes the fallback; a present but empty text stays empty.
QString orderListOr(const std::optional<std::string>& value, const QString& fallback) {
    return value ? QString::fromStdString(*value) : fallback;
}

OrderListColumn orderListTextColumn(QString heading, std::optional<std::string> OrderEntity::*field,
                                    bool flexible = false) {
    // A flexible column may be made narrower than its texts, so the same flag turns on the tooltip
    // that shows the text whole.
    return {.heading = std::move(heading),
            .value = [field](const OrderEntity& order) { return core_module::textOrEmpty(order.*field); },
            .tooltip = flexible,
            .flexible = flexible};
}

// a date text is one left-to-right run inside right-to-left text: "2024-03-05 09:12:44", never its time first
OrderListColumn orderListDateColumn(QString heading, std::optional<std::string> OrderEntity::*field) {
    return {.heading = std::move(heading), .value = [field](const OrderEntity& order) {
                return core_module::leftToRightRun(core_module::textOrEmpty(order.*field));
            }};
}

}  // namespace

// The order of the pushes is the order on screen. Headings and fallback texts are taken in the
// current language and captured by value, because the column functions are called long after this
// function has returned.
std::vector<OrderListColumn> orderListColumns(data_module::POSDeskTab tab, bool showEtims) {
    const auto s = pos_module::PosTexts::current();
    const QString casual = s.casual_customer();
    const QString dashes = QStringLiteral("--");
    const OrderListColumn customer{
        .heading = s.member_name(),
        .value = [casual](const OrderEntity& order) { return orderListOr(order.customerName, casual); },
        .tooltip = true,
        .flexible = true};
    const OrderListColumn createdBy{
        .heading = s.created_by(),
        .value = [dashes](const OrderEntity& order) { return orderListOr(order.userName, dashes); },
        .tooltip = true,
        .flexible = true};
    OrderListColumn total{.heading = s.total_amount(),
                          .value = [](const OrderEntity& order) { return currencyText(order.actual); }};
    std::vector<OrderListColumn> columns = {
        orderListDateColumn(s.order_date(), &OrderEntity::timeStr),
        orderListTextColumn(s.retail_order_no(), &OrderEntity::number, true),
        orderListTextColumn(s.receipt_no(), &OrderEntity::subNumber, true)};
    if (tab == data_module::POSDeskTab::refund) {
        const QString refundOnly = s.refund_only();
        const QString returnAndRefund = s.return_and_refund();
        columns.push_back(orderListTextColumn(s.refund_status(), &OrderEntity::refundStatusDesc));
        columns.push_back({.heading = s.refund_type(), .value = [=](const OrderEntity& order) {
                               // An absent or empty type shows dashes, "2" shows refund only, and
                               // any other value shows return and refund.
                               if (!order.refundType || order.refundType->empty()) return dashes;
                               return *order.refundType == "2" ? refundOnly : returnAndRefund;
                           }});
        columns.push_back(customer);
        // beside the refund panel the table is narrow: the amount must not be cut at its edge
        total.keptWhole = true;
        // Total is the seventh column here, and applyColumnWidths keeps every column up to the
        // marked one in view. A column inserted before it therefore has to fit into the same
        // visible width as well.
        columns.push_back(total);
        columns.push_back(createdBy);
        // The value is an empty text because a chip covers the cell; any text returned here would
        // be painted behind it. On this tab the status comes from the return order, on the others
        // from the order itself.
        if (showEtims)
            columns.push_back({.heading = s.etims_push_status(),
                               .value = [](const OrderEntity&) { return QString(); },
                               .etimsChip = true,
                               .etimsStatus = [](const OrderEntity& order) -> std::optional<int64_t> {
                                   if (!order.posSaleReturnOrder) return std::nullopt;
                                   return order.posSaleReturnOrder->etimsPushStatus;
                               }});
        columns.push_back(orderListDateColumn(s.create_date(), &OrderEntity::gmtCreateSecStr));
        columns.push_back({.heading = s.refund_by(),
                           .value =
                               [dashes](const OrderEntity& order) {
                                   if (!order.posSaleReturnOrder) return dashes;
                                   return orderListOr(order.posSaleReturnOrder->userName, dashes);
                               },
                           .tooltip = true,
                           .flexible = true});
        return columns;
    }
    columns.push_back(customer);
    columns.push_back(createdBy);
    columns.push_back(total);
    columns.push_back({.heading = s.payment_status(), .value = [](const OrderEntity& order) {
                           return orderPaymentStatusLabel(order.paymentStatus
                                                              ? std::optional<int>(int(*order.paymentStatus))
                                                              : std::nullopt);
                       }});
    columns.push_back({.heading = s.order_status(), .value = [](const OrderEntity& order) {
                           return orderStatusLabel(order.orderStatus);
                       }});
    if (showEtims)
        columns.push_back({.heading = s.etims_push_status(),
                           .value = [](const OrderEntity&) { return QString(); },
                           .etimsChip = true,
                           .etimsStatus = [](const OrderEntity& order) { return order.etimsPushStatus; }});
    columns.push_back(orderListDateColumn(s.create_date(), &OrderEntity::gmtCreateSecStr));
    return columns;
}

// From 1200 pixels on the columns share the width evenly, so 1200 over 10 columns gives 120 each;
// below that each gets 120 and the table scrolls. The division drops the remainder, and the check
// above it prevents dividing by zero.
int orderListColumnWidth(int availableWidth, int columns) {
    if (columns <= 0) return 0;
    return availableWidth >= 1200 ? availableWidth / columns : 120;
}

// Narrows the even share so that the first shownWhole columns fit: 7 columns of 120 need 840, so
// with 700 visible the share becomes 100, or the minimum column width if that is larger. A
// shownWhole of 0 leaves the width as it is.
int orderListColumnWidthShowing(int width, int visibleWidth, int shownWhole) {
    if (shownWhole <= 0 || width * shownWhole <= visibleWidth) return width;
    return std::max(kOrderListMinColumnWidth, visibleWidth / shownWhole);
}

namespace {

// Takes up to `over` from the chosen columns, each in proportion to what it has above its floor;
// what is still too much comes back.
int orderListGiveUp(std::vector<int>& widths, const std::vector<int>& floors, const std::vector<bool>& chosen,
                    int over) {
    int64_t surplus = 0;
    for (size_t column = 0; column < widths.size(); ++column)
        if (chosen[column]) surplus += std::max(0, widths[column] - floors[column]);
    // With nothing to take, or nothing needed, the request comes back unchanged, including a
    // negative one that stands for free room.
    if (surplus <= 0 || over <= 0) return over;
    // Capping at the surplus means no column is asked for more than it has above its floor.
    const auto given = static_cast<int>(std::min<int64_t>(over, surplus));
    int left = given;
    // With 10 to spare in each of three columns and 10 needed, the rounded-up shares are 4 and 4,
    // and the last column gives the remaining 2. With 30 and 10 to spare and 20 needed, they give
    // 15 and 5.
    for (size_t column = 0; column < widths.size() && left > 0; ++column) {
        if (!chosen[column]) continue;
        const int own = std::max(0, widths[column] - floors[column]);
        // rounded up, so that the last column with room is not left to take the rest alone
        const int take =
            std::min({left, own, static_cast<int>((int64_t(own) * given + surplus - 1) / surplus)});
        widths[column] -= take;
        left -= take;
    }
    return over - (given - left);
}

}  // namespace

// Starts each column at the larger of the share and its need, then shrinks the first shownWhole
// columns in up to three rounds until they fit the visible width. The result has one width per
// column, in the same order.
std::vector<int> orderListFittedWidths(const std::vector<OrderListColumnNeed>& columns, int share,
                                       int visibleWidth, int shownWhole) {
    // A count below zero or beyond the last column is clamped, so the loops below stay inside the
    // list.
    const auto kept = static_cast<size_t>(std::clamp<std::ptrdiff_t>(shownWhole, 0, std::ssize(columns)));
    std::vector<int> widths;
    std::vector<int> needed;
    std::vector<int> least;
    std::vector<bool> flexible;
    std::vector<bool> fixed;
    for (size_t column = 0; column < kept; ++column) {
        const auto& need = columns[column];
        widths.push_back(std::max(share, need.needed));
        needed.push_back(need.needed);
        // The floor of the last round: a flexible column may shrink to its least width, never set
        // above its need, while a fixed one keeps its full need.
        least.push_back(need.flexible ? std::min(need.least, need.needed) : need.needed);
        flexible.push_back(need.flexible);
        fixed.push_back(!need.flexible);
    }
    // Negative when the kept columns already fit, which makes every round below return at once.
    int over = std::accumulate(widths.begin(), widths.end(), 0) - visibleWidth;
    // The first two rounds take only room above the need, from flexible columns and then fixed
    // ones, so no text is cut. For a share of 120, 300 visible and needs of 100 fixed, 150
    // flexible with least 80, and 90 fixed, the widths start at 120, 150, 120. That is 90 too
    // much; the fixed columns give 50 and the last round takes 40 from the flexible one, ending at
    // 100, 110, 90.
    over = orderListGiveUp(widths, needed, flexible, over);
    over = orderListGiveUp(widths, needed, fixed, over);
    // cut texts only where that brings the kept columns into view; else the table scrolls to them
    if (std::accumulate(least.begin(), least.end(), 0) <= visibleWidth)
        orderListGiveUp(widths, least, flexible, over);
    // Columns after the kept ones take no part in the fitting, since they are reached by
    // scrolling.
    for (size_t column = kept; column < columns.size(); ++column)
        widths.push_back(std::max(share, columns[column].needed));
    return widths;
}

OrderListModel::OrderListModel(std::vector<OrderEntity> orders, std::vector<OrderListColumn> columns,
                               QObject* parent)
    : QAbstractTableModel(parent), orders_(std::move(orders)), columns_(std::move(columns)) {}

int OrderListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children, so Qt expects 0 for it.
    return parent.isValid() ? 0 : int(orders_.size());
}

int OrderListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const {
    // The two vectors are indexed without further checks below, so an index outside them has to
    // leave here.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const auto& order = orders_[size_t(index.row())];
    const auto& column = columns_[size_t(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            // An order without a status gets no chip from the cell, so dashes are drawn as text in
            // its place.
            if (column.etimsChip && !column.etimsStatus(order)) return QStringLiteral("--");
            return column.value(order);
        case Qt::ToolTipRole:
            return column.tooltip ? QVariant(column.value(order)) : QVariant();
        case Qt::ForegroundRole:
            return core_module::R::color().text1;
        case Qt::BackgroundRole: {
            // The selection tint takes precedence over the striping, which greys every second row.
            if (order.selected) {
                QColor tint = core_module::R::colorThemeExtension().colors->theme;
                tint.setAlphaF(0.12);
                return tint;
            }
            return index.row() % 2 == 1 ? core_module::R::color().grey10 : QColor(Qt::white);
        }
        default:
            return {};
    }
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return columns_[size_t(section)].heading;
    return {};
}

OrderListCell::OrderListCell(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("OrderListCell"));
    auto* stack = new QStackedLayout(this);
    const auto orders = params_.orderList.value_or(std::vector<OrderEntity>{});
    if (orders.empty()) {
        empty_ = new EmptyPage(0, QStringLiteral("images/order_empty.svg"),
                               pos_module::PosTexts::current().nothing_to_see_here());
        stack->addWidget(empty_);
        // Leaves before table_ is set, which is why applyColumnWidths and eventFilter test it
        // before use.
        return;
    }
    table_ = new QTableView;
    table_->setAccessibleName(QStringLiteral("OrderListCell"));
    // The model holds its own copy of the orders, so later changes to params_ do not reach the
    // table. The table is its parent and deletes it.
    model_ = new OrderListModel(orders, orderListColumns(params_.tab, params_.showEtims), table_);
    table_->setModel(model_);
    setUpReadOnlyTable(table_);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto* header = table_->horizontalHeader();
    // With fixed sections and no stretching, the widths set by applyColumnWidths stay as they were
    // worked out.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    // a narrow padding at the sides leaves the headings of narrow columns their room
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: %2; font-weight: bold;"
                       " border: none; padding: 8px %3px; }")
            .arg(core_module::R::color().tableHeader.name(), core_module::R::color().text1.name())
            .arg(kOrderListHeadingPadding));
    // Index widgets belong to a view's model, so this has to come after setModel(). It also has to
    // come before applyColumnWidths(), because columnNeed() measures the chips.
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (!model_->column(column).etimsChip) continue;
        for (int row = 0; row < model_->rowCount(); ++row) {
            const auto status = model_->column(column).etimsStatus(model_->order(row));
            if (status)
                table_->setIndexWidget(model_->index(row, column),
                                       new core_module::EtimsStatusChip(status, true));
        }
    }
    // any pointer drags the table: mouse events stand for touch and pen too
    QScroller::grabGesture(table_->viewport(), QScroller::LeftMouseButtonGesture);
    core_module::makeRowsKeyboardReachable(*table_);  // Enter on the keyboard's row is its tap
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid() || !params_.onTap) return;
        const auto& order = model_->order(index.row());
        // An order without an id still reports the tap, with an empty id and its row.
        params_.onTap(order.id ? QString::number(*order.id) : QString(), index.row());
    });
    tooltipTimer_ = new QTimer(this);
    tooltipTimer_->setSingleShot(true);
    tooltipTimer_->setInterval(kTooltipDelayMs);
    connect(tooltipTimer_, &QTimer::timeout, this, [this] {
        // Shows the text and position of the latest mouse move, not those from when the timer was
        // first started.
        if (!pendingTooltip_.isEmpty()) QToolTip::showText(pendingTooltipAt_, pendingTooltip_, table_);
    });
    // Without tracking, moves arrive only while a button is held, and hovering would never start
    // the tooltip timer.
    table_->viewport()->setMouseTracking(true);
    // The viewport and not the table receives the mouse events of a scroll area, so the filter
    // sits there.
    table_->viewport()->installEventFilter(this);
    stack->addWidget(table_);
    // Comes last because the measuring depends on the header's style and the chips. The cell may
    // not have its final size yet; resizeEvent then repeats it.
    applyColumnWidths();
}

void OrderListCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyColumnWidths();
}

void OrderListCell::applyColumnWidths() {
    if (!table_) return;
    int shownWhole = 0;
    // Ends as the position of the last marked column plus one, so unmarked columns before it are
    // kept in view too. If no column is marked it stays 0 and nothing is squeezed.
    for (int column = 0; column < model_->columnCount(); ++column)
        if (model_->column(column).keptWhole) shownWhole = column + 1;
    const int share = orderListColumnWidthShowing(orderListColumnWidth(this->width(), model_->columnCount()),
                                                  visibleTableWidth(), shownWhole);
    // a column is never narrower than its heading and its widest text: the table scrolls instead
    std::vector<OrderListColumnNeed> needs;
    for (int column = 0; column < model_->columnCount(); ++column) needs.push_back(columnNeed(column));
    const auto widths = orderListFittedWidths(needs, share, visibleTableWidth(), shownWhole);
    auto* header = table_->horizontalHeader();
    for (int column = 0; column < model_->columnCount(); ++column)
        header->resizeSection(column, widths[column]);
}

// Measures the heading and every row of the column. The need covers the widest of them, and the
// least width is that of the heading alone, so a flexible column can lose text from its cells but
// not from its heading.
OrderListColumnNeed OrderListCell::columnNeed(int column) const {
    const auto& shown = model_->column(column);
    const auto* header = table_->horizontalHeader();
    // The style sheet draws headings in bold, which the header's own font need not say, so the
    // text is measured with a bold copy.
    QFont bold = header->font();
    bold.setBold(true);
    const int heading =
        std::max(header->sectionSizeHint(column),
                 QFontMetrics(bold).horizontalAdvance(shown.heading) + 2 * kOrderListHeadingPadding);
    // the cell's text sits inside the style's margin at each side, as the item delegate draws it
    const QFontMetrics metrics(table_->font());
    const int margin = 2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1);
    // In a flexible column one very long text counts only up to this cap, so it cannot push the
    // other columns away; other columns are measured without a cap.
    const int longest = shown.flexible ? metrics.averageCharWidth() * kOrderListLongestTextChars
                                       : std::numeric_limits<int>::max();
    int text = 0;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row, column);
        // A cell with a chip has an empty display text, so the width has to come from the widget.
        if (const auto* widget = table_->indexWidget(index))
            text = std::max(text, widget->sizeHint().width());
        else
            text = std::max(
                text, std::min(longest, metrics.horizontalAdvance(index.data().toString()) + margin + 1));
    }
    // The grid line is drawn inside the section and takes one pixel from the text.
    const int grid = table_->showGrid() ? 1 : 0;
    return {.needed = std::max(heading, text) + grid, .flexible = shown.flexible, .least = heading + grid};
}

int OrderListCell::visibleTableWidth() const {
    // the vertical scrollbar is always on and takes its share of the table's width
    return table_->width() - 2 * table_->frameWidth() - table_->verticalScrollBar()->sizeHint().width();
}

bool OrderListCell::eventFilter(QObject* watched, QEvent* event) {
    if (table_ && watched == table_->viewport()) {
        // Swallowing this event stops the view from showing the tooltip role after its own delay.
        if (event->type() == QEvent::ToolTip) return true;  // the own delay below decides
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            const auto index = table_->indexAt(move->position().toPoint());
            const QString text =
                index.isValid() ? model_->data(index, Qt::ToolTipRole).toString() : QString();
            // Moving onto a cell with another text hides the old tooltip at once, while moving
            // within the same text leaves it open.
            if (text != pendingTooltip_) QToolTip::hideText();
            pendingTooltip_ = text;
            pendingTooltipAt_ = move->globalPosition().toPoint();
            // Starting a running timer begins its delay again, so the tooltip appears only after
            // the pointer has rested for the full delay.
            if (text.isEmpty())
                tooltipTimer_->stop();
            else
                tooltipTimer_->start();
        } else if (event->type() == QEvent::Leave) {
            // Forgets the text as well as stopping the timer, so no tooltip opens after the
            // pointer has left the table.
            pendingTooltip_.clear();
            tooltipTimer_->stop();
        }
    }
    // Apart from the tooltip request, events are only observed and passed on, so clicks, dragging
    // and scrolling still reach the table.
    return QWidget::eventFilter(watched, event);
}

}  // namespace pos_module
