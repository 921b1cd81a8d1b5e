#pragma once

#include "core_base/src/base/stream.h"
#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/goods_picking/bloc/cart_list_bloc.h"
#include "erp_module/src/goods_picking/screen/cart_list_route.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QStackedLayout;
class QVBoxLayout;

namespace core_module {
class TextView;
}

namespace erp_module {

class GoodsOrderBottomView;
class GoodsQuantitySelector;

// One line of the cart list: picture, name with the delete icon, specification, warehouse, the
// discounted price per unit and the quantity selector (zero allowed). A tap elsewhere reworks it.
class CartItemCell : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void(const SkuItem&)> onDelete;
        std::function<void(const SkuItem&, core_module::QuantityElement, QWidget* imageKey)>
            onQuantityChanged;
        std::function<void(const SkuItem&)> onTap;
    };

    CartItemCell(SkuItem item, Params params, QWidget* parent = nullptr);
    ~CartItemCell() override;

    // Reports nothing from now on: the cell is on its way out.
    void detach() { params_ = {}; }

    // The same place's line after an edit; the quantity selector keeps its text unless the
    // quantity changed.
    void setItem(SkuItem item);
    const SkuItem& item() const { return item_; }
    QWidget* imageKey() const { return image_; }
    QWidget* deleteButton() const { return delete_; }
    QWidget* tapArea() const { return tap_; }
    GoodsQuantitySelector* quantitySelector() const { return selector_; }
    // "180.00/Bag": the discounted unit price in the currency's places
    static QString priceText(const SkuItem& item);

private:
    void renderTexts();

    SkuItem item_;
    Params params_;
    core_module::TextView* name_ = nullptr;
    core_module::TextView* attributes_ = nullptr;
    core_module::TextView* warehouse_ = nullptr;
    core_module::TextView* price_ = nullptr;
    QWidget* image_ = nullptr;
    QWidget* delete_ = nullptr;
    QWidget* tap_ = nullptr;
    GoodsQuantitySelector* selector_ = nullptr;
};

// "Selected Products": the lines chosen so far, edited on a copy. Confirm fires
// SalesOrdersCartListConfirmSuccessEvent with the lines and closes with them as the route's result
// (a std::vector<SkuItem>). Every change fires the event too, so the quantities and specifications
// typed here are kept when the user goes back for another goods; back gives the route no result.
class CartListPage : public QWidget {
    Q_OBJECT
public:
    explicit CartListPage(CartListRouteArgs args, QWidget* parent = nullptr);
    ~CartListPage() override;

    CartListBloc* bloc() const { return bloc_.get(); }
    std::vector<CartItemCell*> cells() const;
    QWidget* emptyView() const { return empty_; }
    GoodsOrderBottomView* bottomView() const;
    bool showsEmpty() const;

    void deleteLine(std::size_t index);
    void changeQuantity(std::size_t index, core_module::QuantityElement quantity);
    void rework(std::size_t index);
    void confirm();

private:
    void render(const CartListState& state);
    void handOver(const std::vector<SkuItem>& lines);

    CartListRouteArgs args_;
    std::unique_ptr<CartListBloc> bloc_;
    core_module::StreamSubscription states_;
    QStackedLayout* body_ = nullptr;
    QWidget* empty_ = nullptr;
    QVBoxLayout* lines_ = nullptr;
    std::vector<QPointer<CartItemCell>> cells_;
    QVBoxLayout* bottom_ = nullptr;
    QPointer<GoodsOrderBottomView> bottomView_;
    bool shown_ = false;  // the arguments' lines, which the picker holds already, are on screen
};

}  // namespace erp_module
