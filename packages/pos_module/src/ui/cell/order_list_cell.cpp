#include "pos_module/src/ui/cell/order_list_cell.h"

#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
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
#include <QTableView>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <numeric>

namespace pos_module {
namespace {

using data_module::OrderEntity;

QString orderListOr(const std::optional<std::string>& value, const QString& fallback) {
    return value ? QString::fromStdString(*value) : fallback;
}

OrderListColumn orderListTextColumn(QString heading, std::optional<std::string> OrderEntity::*field,
                                    bool tooltip = false) {
    return {.heading = std::move(heading),
            .value = [field](const OrderEntity& order) { return core_module::textOrEmpty(order.*field); },
            .tooltip = tooltip};
}

// a date text is one left-to-right run inside right-to-left text: "2024-03-05 09:12:44", never its time first
OrderListColumn orderListDateColumn(QString heading, std::optional<std::string> OrderEntity::*field) {
    return {.heading = std::move(heading), .value = [field](const OrderEntity& order) {
                return core_module::leftToRightRun(core_module::textOrEmpty(order.*field));
            }};
}

}  // namespace

std::vector<OrderListColumn> orderListColumns(data_module::POSDeskTab tab, bool showEtims) {
    const auto s = pos_module::PosTexts::current();
    const QString casual = s.casual_customer();
    const QString dashes = QStringLiteral("--");
    const OrderListColumn customer{.heading = s.member_name(), .value = [casual](const OrderEntity& order) {
                                       return orderListOr(order.customerName, casual);
                                   }};
    const OrderListColumn createdBy{.heading = s.created_by(), .value = [dashes](const OrderEntity& order) {
                                        return orderListOr(order.userName, dashes);
                                    }};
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
                               if (!order.refundType || order.refundType->empty()) return dashes;
                               return *order.refundType == "2" ? refundOnly : returnAndRefund;
                           }});
        columns.push_back(customer);
        // beside the refund panel the table is narrow: the amount must not be cut at its edge
        total.keptWhole = true;
        columns.push_back(total);
        columns.push_back(createdBy);
        if (showEtims)
            columns.push_back({.heading = s.etims_push_status(),
                               .value = [](const OrderEntity&) { return QString(); },
                               .etimsChip = true,
                               .etimsStatus = [](const OrderEntity& order) -> std::optional<int64_t> {
                                   if (!order.posSaleReturnOrder) return std::nullopt;
                                   return order.posSaleReturnOrder->etimsPushStatus;
                               }});
        columns.push_back(orderListDateColumn(s.create_date(), &OrderEntity::gmtCreateSecStr));
        columns.push_back({.heading = s.refund_by(), .value = [dashes](const OrderEntity& order) {
                               if (!order.posSaleReturnOrder) return dashes;
                               return orderListOr(order.posSaleReturnOrder->userName, dashes);
                           }});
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

int orderListColumnWidth(int availableWidth, int columns) {
    if (columns <= 0) return 0;
    return availableWidth >= 1200 ? availableWidth / columns : 120;
}

int orderListColumnWidthShowing(int width, int visibleWidth, int shownWhole) {
    if (shownWhole <= 0 || width * shownWhole <= visibleWidth) return width;
    return std::max(kOrderListMinColumnWidth, visibleWidth / shownWhole);
}

std::vector<int> orderListFittedWidths(const std::vector<int>& needed, int share, int visibleWidth,
                                       int shownWhole) {
    std::vector<int> widths;
    for (const int width : needed) widths.push_back(std::max(share, width));
    const auto kept = std::clamp<std::ptrdiff_t>(shownWhole, 0, std::ssize(needed));
    if (kept == 0 || std::accumulate(widths.begin(), widths.begin() + kept, 0) <= visibleWidth) return widths;
    const int least = std::accumulate(needed.begin(), needed.begin() + kept, 0);
    if (least <= visibleWidth) {
        for (std::ptrdiff_t column = 0; column < kept; ++column)
            widths[column] = needed[column] + (visibleWidth - least) / static_cast<int>(kept);
        return widths;
    }
    // too narrow for them whole: the last kept stays whole, the ones before give up alike
    const int last = needed[kept - 1];
    const int before = least - last;
    for (std::ptrdiff_t column = 0; column + 1 < kept; ++column)
        widths[column] =
            static_cast<int>(int64_t(needed[column]) * std::max(0, visibleWidth - last) / before);
    widths[kept - 1] = last;
    return widths;
}

OrderListModel::OrderListModel(std::vector<OrderEntity> orders, std::vector<OrderListColumn> columns,
                               QObject* parent)
    : QAbstractTableModel(parent), orders_(std::move(orders)), columns_(std::move(columns)) {}

int OrderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(orders_.size());
}

int OrderListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const auto& order = orders_[size_t(index.row())];
    const auto& column = columns_[size_t(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            if (column.etimsChip && !column.etimsStatus(order)) return QStringLiteral("--");
            return column.value(order);
        case Qt::ToolTipRole:
            return column.tooltip ? QVariant(column.value(order)) : QVariant();
        case Qt::ForegroundRole:
            return core_module::R::color().text1;
        case Qt::BackgroundRole: {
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
        return;
    }
    table_ = new QTableView;
    table_->setAccessibleName(QStringLiteral("OrderListCell"));
    model_ = new OrderListModel(orders, orderListColumns(params_.tab, params_.showEtims), table_);
    table_->setModel(model_);
    setUpReadOnlyTable(table_);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    // a narrow padding at the sides leaves the headings of narrow columns their room
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: %2; font-weight: bold;"
                       " border: none; padding: 8px 4px; }")
            .arg(core_module::R::color().tableHeader.name(), core_module::R::color().text1.name()));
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
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid() || !params_.onTap) return;
        const auto& order = model_->order(index.row());
        params_.onTap(order.id ? QString::number(*order.id) : QString(), index.row());
    });
    tooltipTimer_ = new QTimer(this);
    tooltipTimer_->setSingleShot(true);
    tooltipTimer_->setInterval(kTooltipDelayMs);
    connect(tooltipTimer_, &QTimer::timeout, this, [this] {
        if (!pendingTooltip_.isEmpty()) QToolTip::showText(pendingTooltipAt_, pendingTooltip_, table_);
    });
    table_->viewport()->setMouseTracking(true);
    table_->viewport()->installEventFilter(this);
    stack->addWidget(table_);
    applyColumnWidths();
}

void OrderListCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyColumnWidths();
}

void OrderListCell::applyColumnWidths() {
    if (!table_) return;
    int shownWhole = 0;
    for (int column = 0; column < model_->columnCount(); ++column)
        if (model_->column(column).keptWhole) shownWhole = column + 1;
    const int share = orderListColumnWidthShowing(orderListColumnWidth(this->width(), model_->columnCount()),
                                                  visibleTableWidth(), shownWhole);
    // a column is never narrower than its heading and its widest text: the table scrolls instead
    auto* header = table_->horizontalHeader();
    const QAbstractItemView* view = table_;  // where the content's width hint is public
    std::vector<int> needed;
    for (int column = 0; column < model_->columnCount(); ++column)
        needed.push_back(std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column)));
    const auto widths = orderListFittedWidths(needed, share, visibleTableWidth(), shownWhole);
    for (int column = 0; column < model_->columnCount(); ++column)
        header->resizeSection(column, widths[column]);
}

int OrderListCell::visibleTableWidth() const {
    // the vertical scrollbar is always on and takes its share of the table's width
    return table_->width() - 2 * table_->frameWidth() - table_->verticalScrollBar()->sizeHint().width();
}

bool OrderListCell::eventFilter(QObject* watched, QEvent* event) {
    if (table_ && watched == table_->viewport()) {
        if (event->type() == QEvent::ToolTip) return true;  // the own delay below decides
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            const auto index = table_->indexAt(move->position().toPoint());
            const QString text =
                index.isValid() ? model_->data(index, Qt::ToolTipRole).toString() : QString();
            if (text != pendingTooltip_) QToolTip::hideText();
            pendingTooltip_ = text;
            pendingTooltipAt_ = move->globalPosition().toPoint();
            if (text.isEmpty())
                tooltipTimer_->stop();
            else
                tooltipTimer_->start();
        } else if (event->type() == QEvent::Leave) {
            pendingTooltip_.clear();
            tooltipTimer_->stop();
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pos_module
