#pragma once

#include "data_module/src/entity/order_entity.h"
#include "data_module/src/entity/pos_desk_tab.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QStackedLayout;
class QTableView;
class QTimer;

namespace pos_module {

class EmptyPage;

// One column of the order table: its heading and how a row reads.
struct OrderListColumn {
    QString heading;
    std::function<QString(const data_module::OrderEntity&)> value;
    bool tooltip = false;  // the full text after the pointer rests
    // a name or number that gives up its room first; past kOrderListLongestTextChars it is cut with
    // an ellipsis and shows its full text after the pointer rests
    bool flexible = false;
    bool etimsChip = false;
    std::function<std::optional<int64_t>(const data_module::OrderEntity&)> etimsStatus;  // with etimsChip
    bool keptWhole = false;  // a narrow table shrinks the columns up to this one into its visible width
};

// The order page's columns, or the refund page's for POSDeskTab::refund.
std::vector<OrderListColumn> orderListColumns(data_module::POSDeskTab tab, bool showEtims);
// Every column equally wide: the width shared out from 1200 up, else 120.
int orderListColumnWidth(int availableWidth, int columns);
// The width that shows the first `shownWhole` columns whole in `visibleWidth`: never wider than
// `width`, never narrower than kOrderListMinColumnWidth.
constexpr int kOrderListMinColumnWidth = 80;
int orderListColumnWidthShowing(int width, int visibleWidth, int shownWhole);
// What a column needs to show its heading and its widest text whole (`needed`), and, for a flexible
// one, its heading alone (`least`: its texts are then cut with an ellipsis).
struct OrderListColumnNeed {
    int needed = 0;
    bool flexible = false;
    int least = 0;
};
// Each column `share` wide, or as wide as it needs where that is more. Where the first `shownWhole`
// columns then run past `visibleWidth`, they give up what they have beyond their need, the flexible
// ones first; as a last resort, where that brings them into view, the flexible ones go down to their
// heading; never more: the table scrolls instead.
std::vector<int> orderListFittedWidths(const std::vector<OrderListColumnNeed>& columns, int share,
                                       int visibleWidth, int shownWhole);
// A flexible column's text is shown whole up to this many average characters.
constexpr int kOrderListLongestTextChars = 40;
// The padding at each side of a heading.
constexpr int kOrderListHeadingPadding = 4;

class OrderListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    OrderListModel(std::vector<data_module::OrderEntity> orders, std::vector<OrderListColumn> columns,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const data_module::OrderEntity& order(int row) const { return orders_.at(size_t(row)); }
    const OrderListColumn& column(int index) const { return columns_.at(size_t(index)); }

private:
    std::vector<data_module::OrderEntity> orders_;
    std::vector<OrderListColumn> columns_;
};

// The table of POS sale orders of the order and refund pages; an empty list shows EmptyPage.
class OrderListCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTooltipDelayMs = 300;

    struct Params {
        std::optional<std::vector<data_module::OrderEntity>> orderList;
        std::function<void(const QString& id, int index)> onTap;
        data_module::POSDeskTab tab = data_module::POSDeskTab::orders;
        bool showEtims = false;
    };

    explicit OrderListCell(Params params, QWidget* parent = nullptr);

    QTableView* table() const { return table_; }
    OrderListModel* model() const { return model_; }
    EmptyPage* emptyPage() const { return empty_; }
    // What the table's pointer rest would show now (empty when nothing).
    QString pendingTooltip() const { return pendingTooltip_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColumnWidths();
    OrderListColumnNeed columnNeed(int column) const;
    int visibleTableWidth() const;

    Params params_;
    QTableView* table_ = nullptr;
    OrderListModel* model_ = nullptr;
    EmptyPage* empty_ = nullptr;
    QTimer* tooltipTimer_ = nullptr;
    QString pendingTooltip_;
    QPoint pendingTooltipAt_;
};

}  // namespace pos_module
