#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

namespace core_module {
class TextView;
}

namespace erp_module {

class GoodsQuantitySelector;

// One goods row of the picker: the picture (where the add-to-cart flight starts), name, stock and
// price, and at the right the add icon, the quantity selector (single-specification goods) or
// "Select" with the goods' quantity. A tap elsewhere on the row opens the goods.
class SpuItemCell : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void(const SpuItem&)> onTapInfo;
        std::function<void(const SpuItem&, QWidget* imageKey)> onAddGoods;
        std::function<void(const SpuItem&, core_module::QuantityElement, QWidget* imageKey)>
            onChangedQuantity;
    };

    SpuItemCell(SpuItem spuItem, Params params, QWidget* parent = nullptr);
    ~SpuItemCell() override;

    // The owner's newer row of the same goods; the quantity selector keeps its text unless the
    // quantity changed.
    void setSpuItem(SpuItem spuItem);
    const SpuItem& spuItem() const { return spuItem_; }

    QWidget* imageKey() const { return image_; }
    QWidget* addButton() const;
    GoodsQuantitySelector* quantitySelector() const;
    QWidget* selectLabel() const;
    QLabel* badge() const;
    QWidget* tapArea() const { return tap_; }

    // "180-210", "310": the row's price range in the currency's grouping.
    static QString priceText(const SpuItem& spuItem);

private:
    void renderTexts();
    void renderControl();
    void clearControl();
    void reportQuantity(core_module::QuantityElement quantity);

    SpuItem spuItem_;
    Params params_;
    QWidget* image_ = nullptr;
    QWidget* tap_ = nullptr;
    core_module::TextView* name_ = nullptr;
    core_module::TextView* stock_ = nullptr;
    core_module::TextView* price_ = nullptr;
    QHBoxLayout* control_ = nullptr;
    QPointer<QWidget> add_;
    QPointer<GoodsQuantitySelector> selector_;
    QPointer<QWidget> select_;
    QPointer<QLabel> badge_;
};

}  // namespace erp_module
