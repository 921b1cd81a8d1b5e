/*
 * Joins a line's money figures and its rate into one labelled text; an absent order discount
 * prints as null, and children, quantities and tax components are left out.
 */
#include "data_module/src/domain/value_object/sku_vo_item.h"

namespace data_module {

std::string SkuVoItem::debugText() const {
    return "SkuVoItem-----含税单价:" + taxInclusivePrice.text() +
           "---不含税单价:" + taxExclusivePrice.text() + "---商品折扣率:" + goodsDiscountRate.text() +
           "---税率:" + rate + "---折扣后应税金额:" + taxableAmount.text() + "---税额:" + taxAmount.text() +
           "---最终含税单价（分摊后的）:" + finalPriceIncludingTax.text() +
           "---价税合计:" + totalAmount.text() + "---订单折扣:" + orderDiscount.value_or("null");
}

}  // namespace data_module
