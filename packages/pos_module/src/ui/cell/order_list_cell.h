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
// Each column `share` wide, or as wide as its heading and widest text (`needed`) where that is more;
// where the first `shownWhole` columns then run past `visibleWidth`, they take what they need and
// share out the room left, or, where even that is too wide, the ones before the last shrink alike.
std::vector<int> orderListFittedWidths(const std::vector<int>& needed, int share, int visibleWidth,
                                       int shownWhole);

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
