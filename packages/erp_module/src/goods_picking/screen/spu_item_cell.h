#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"
#include "erp_module/src/goods_picking/frame/goods_picker_row.h"

#include <QWidget>

#include <functional>

namespace erp_module {

// One goods row of the picker: the picture (where the add-to-cart flight starts), name, stock and
// price, and at the right the add icon, the quantity selector (single-specification goods) or
// "Select" with the goods' quantity. A tap elsewhere on the row opens the goods.
class SpuItemCell : public GoodsPickerRow {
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

    // "180-210", "310": the row's price range in the currency's grouping.
    static QString priceText(const SpuItem& spuItem);

private:
    void openGoods() override;
    void renderTexts();
    void renderControl();
    void reportQuantity(core_module::QuantityElement quantity);

    Params params_;
};

}  // namespace erp_module
