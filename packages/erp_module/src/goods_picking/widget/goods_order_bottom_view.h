#pragma once

#include "core_base/src/value_object/quantity_element.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace erp_module {

// The cart tile of a selection bar: the icon on a grey tile with a red badge at its upper right,
// named "Cart"; a tap runs onTap. The tile is where the add-to-cart flight lands.
struct GoodsCartTile {
    QWidget* tap = nullptr;
    QLabel* badge = nullptr;
};
GoodsCartTile goodsCartTile(const QString& icon, std::function<void()> onTap);
// The bar's "Confirm": always enabled.
QWidget* goodsConfirmButton(std::function<void()> onConfirm);

// The selection bar of a goods-collecting screen: the cart button with the quantity badge (when
// shown), the total with the counts below it, and Confirm. It keeps no state of its own.
class GoodsOrderBottomView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::string totalPrice = "0";
        int64_t spuItemLength = 0;
        core_module::QuantityElement skuItemLength;
        std::function<void()> onConfirm;
        std::function<void()> onTapCart;
        bool showCart = true;
        std::optional<QString> currencySymbol;  // none or empty: the company's
    };

    explicit GoodsOrderBottomView(Params params, QWidget* parent = nullptr);

    // The cart button, the target of the add-to-cart flight; null when the cart is not shown.
    QWidget* cartButton() const { return cart_; }
    QLabel* badge() const { return badge_; }
    QLabel* totalLabel() const { return total_; }
    QLabel* countsLabel() const { return counts_; }
    QWidget* confirmButton() const { return confirm_; }

    // "Products 3    QTY 7.5"
    static QString countsText(int64_t spuItemLength, core_module::QuantityElement skuItemLength);

private:
    QPointer<QWidget> cart_;
    QLabel* badge_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* counts_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace erp_module
