/*
 * Copies a cart line's identity, unit and descriptive texts into a new order line, leaving
 * quantity, prices and tax untouched.
 */
#include "data_module/src/domain/policy/order_line_builder.h"

#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/vo/pos_info_vo.h"

namespace data_module {

PosInfoVo posInfoVoFromSkuItem(const SkuItem& line) {
    // Designated initialisers must follow the order in which PosInfoVo declares its fields, so a
    // new one has to go in its declared place.
    return PosInfoVo{.goodsId = line.goodsId,
                     .goodSpecificsInfoId = line.skuId,
                     .multiUnitInfoId = line.unitId,
                     .multiUnitName = line.unitName,
                     .baseUnitId = line.baseUnitId,
                     .unitConvertValue = line.unitConvertValue,
                     .productionMethod = line.productionMethod,
                     .goodsName = line.name,
                     .specificationAttribute = line.specificationAttribute};
}

}  // namespace data_module
