#pragma once

#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/pos_desk_tab.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>
#include <string>

class QLineEdit;
class QVBoxLayout;

namespace core_module {
class TextEditingController;
}

namespace pos_module {

// What one order line cell shows; the owner hands a new one to update().
struct OrderInfoCellParams {
    data_module::OrderDetailInfoList line;
    data_module::POSDeskTab tab = data_module::POSDeskTab::orders;
    std::optional<int64_t> refundStatus;  // of the whole order; 0: nothing refunded yet
    core_module::TextEditingController* quantityController = nullptr;  // the page's, never freed here
    std::optional<std::string> refundQuantity;
    std::optional<std::map<int64_t, std::string>> refundQuantities;
    std::optional<int64_t> selectedLineId;
};

// The arithmetic of the cell, at 9 decimal places.
bool orderInfoPartlyReturned(const OrderInfoCellParams& params);
// The add-on total of an add-on line with attached goods, else none.
std::optional<std::string> orderInfoAddOnTotal(const data_module::OrderDetailInfoList& line);
std::string orderInfoLineAmount(const OrderInfoCellParams& params);

// The bold head row over a list of these cells: items, the quantity column's title, total.
QWidget* orderInfoCellHeader(const QString& quantityTitle);

// One goods line of a POS sale order, on the order page, in the order's detail and on the refund
// page (with the refund quantity, the highlight of the line being edited and the refund amount).
class OrderInfoCell : public QWidget {
    Q_OBJECT
public:
    explicit OrderInfoCell(OrderInfoCellParams params, QWidget* parent = nullptr);

    // The owner's new parameters: the cell is drawn again from them.
    void update(OrderInfoCellParams params);

    bool isSelected() const { return selected_; }
    // The quantity field of the refund tab; null on the orders tab.
    QLineEdit* quantityField() const { return quantityField_; }
    QString quantityText() const;
    QString amountText() const;
    QWidget* promotionLabel() const { return label_; }
    int attachedGoodsCount() const;
    QWidget* addOnTotalCell() const { return addOnCell_; }
    QWidget* giftCell() const { return giftCell_; }

private:
    void rebuild();
    core_module::TextEditingController* controller() const;

    OrderInfoCellParams params_;
    core_module::TextEditingController* goodsNumController_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
    QLineEdit* quantityField_ = nullptr;
    QWidget* label_ = nullptr;
    QWidget* amount_ = nullptr;
    QWidget* addOnCell_ = nullptr;
    QWidget* giftCell_ = nullptr;
    bool selected_ = false;
};

}  // namespace pos_module
