/*
 * Supplies the JSON side of the goods data under a receipt line. Only the price record has amount
 * hooks, which are driven by the table below.
 */
#include "data_module/src/entity/receipt_info_goods_data.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(ReceiptInfoInfoGoodsDataBrandData)
PAVU_DEFINE_ENTITY(ReceiptInfoInfoGoodsDataCategoryData)
PAVU_DEFINE_ENTITY(ReceiptInfoInfoGoodsDataGoodUnitData)
PAVU_DEFINE_ENTITY(ReceiptInfoInfoGoodsDataMultiUnitData)
PAVU_DEFINE_ENTITY(ReceiptInfoInfoGoodsDataSkuDataAttributeList)
PAVU_DEFINE_ENTITY(ReceiptInfoInfoGoodsDataSkuData)
PAVU_DEFINE_ENTITY(ReceiptInfoInfoGoodsDataPriceData)
PAVU_DEFINE_ENTITY(ReceiptInfoInfoGoodsData)
PAVU_DEFINE_ENTITY(ReceiptInfoInfoSpecDataAttributeList)
PAVU_DEFINE_ENTITY(ReceiptInfoInfoSpecData)
PAVU_DEFINE_ENTITY(ReceiptInfoInfoRelation)

namespace {

using Price = ReceiptInfoInfoGoodsDataPriceData;
// Pairs each JSON key with the member that holds its text. The members share one type, so a key
// set against the wrong one still compiles and would mix up prices.
constexpr detail::AmountField<Price> kPriceAmounts[] = {
    {"cost", &Price::cost},
    {"buyPrice", &Price::buyPrice},
    {"sellPrice", &Price::sellPrice},
};

}  // namespace

PAVU_DEFINE_AMOUNT_HOOKS(ReceiptInfoInfoGoodsDataPriceData, kPriceAmounts)

}  // namespace data_module
