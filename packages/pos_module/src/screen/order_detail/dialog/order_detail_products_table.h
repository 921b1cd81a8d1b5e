#pragma once

#include "data_module/src/entity/order_detail_entity.h"
#include "pos_module/src/screen/order_detail/dialog/order_detail_line_sums.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <optional>
#include <vector>

class QTableView;

namespace pos_module {

// A refund quantity with, for a made-to-order line, its prepared quantity under it; the header
// row passes no line.
class MtoRefundQuantityColumn : public QWidget {
    Q_OBJECT
public:
    MtoRefundQuantityColumn(QWidget* child, const data_module::OrderDetailInfoList* line,
                            Qt::Alignment crossAlignment, QWidget* parent = nullptr);
};

// The products of an order detail: one row per line, the columns of a sale or of a refund order.
class OrderDetailProductsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Column {
        name,
        sku,
        specification,
        unit,
        originPrice,
        finalPrice,
        quantity,
        refundQuantity,
        total
    };

    OrderDetailProductsModel(std::vector<data_module::OrderDetailInfoList> lines,
                             OrderDetailLineContext context, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    Column columnAt(int section) const { return columns_.at(size_t(section)); }
    int sectionOf(Column column) const;
    const data_module::OrderDetailInfoList& line(int row) const { return lines_.at(size_t(row)); }
    const OrderDetailLineContext& context() const { return context_; }

    // The texts of a cell: the final price of an add-on line carries its items' sum in brackets.
    QString text(int row, Column column) const;

private:
    std::vector<data_module::OrderDetailInfoList> lines_;
    OrderDetailLineContext context_;
    std::vector<Column> columns_;
};

// The products tab: a fixed header row over a 224-high list of 56-high rows.
class OrderDetailProductsTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 56;
    static constexpr int kListHeight = 224;
    static constexpr int kPopupWidth = 363;

    OrderDetailProductsTable(std::vector<data_module::OrderDetailInfoList> lines,
                             OrderDetailLineContext context, QWidget* parent = nullptr);

    QTableView* table() const { return table_; }
    OrderDetailProductsModel* model() const { return model_; }
    // The widget of a cell (the name with its promotion label, the quantities), or null.
    QWidget* cellWidget(int row, OrderDetailProductsModel::Column column) const;

private:
    QWidget* nameCell(int row) const;
    QWidget* quantityCell(const QString& text, const std::optional<std::vector<std::string>>& serials) const;
    QWidget* promotionLabel(int row) const;

    OrderDetailProductsModel* model_ = nullptr;
    QTableView* table_ = nullptr;
};

}  // namespace pos_module
