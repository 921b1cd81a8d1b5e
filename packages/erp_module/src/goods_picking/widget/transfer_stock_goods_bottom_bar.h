#pragma once

#include "core_base/src/value_object/quantity_element.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;

namespace erp_module {

// The bar under the transfer goods pages: the package tile with the line-count badge (when shown),
// the total quantity and the line count, and Confirm, which is always enabled. It keeps no data of
// its own: its owner hands it each new count and total.
class TransferStockGoodsBottomBar : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int64_t count = 0;
        core_module::QuantityElement totalQty;
        std::function<void()> onConfirm;
        bool showCart = true;
        std::function<void()> onTapCart;
    };

    explicit TransferStockGoodsBottomBar(Params params, QWidget* parent = nullptr);

    void setValues(int64_t count, core_module::QuantityElement totalQty);

    // The package tile, the target of the add-to-cart flight; null when the cart is not shown.
    QWidget* cartButton() const { return cart_; }
    // Null when the cart is not shown; hidden while the count is 0.
    QLabel* badge() const { return badge_; }
    QLabel* qtyLabel() const { return qty_; }
    QLabel* countLabel() const { return count_; }
    QWidget* confirmButton() const { return confirm_; }

    // "QTY 7.5"
    static QString qtyText(core_module::QuantityElement totalQty);
    // "Products 3"
    static QString countText(int64_t count);

private:
    QWidget* buildCart(std::function<void()> onTapCart);
    void placeBadge(int64_t count);

    QPointer<QWidget> cart_;
    QLabel* badge_ = nullptr;
    QLabel* qty_ = nullptr;
    QLabel* count_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace erp_module
