/*
 * Holds the steps that both GoodsItemEither builders share: finding the SKU's unit, then filling a
 * line from goods, SKU and unit. The unit lookup comes first, because the line builder takes the
 * unit by reference and cannot report a missing one.
 */
#include "data_module/src/domain/policy/goods_item_line.h"

#include "core_base/src/helper/uuid_text.h"
#include "data_module/src/entity/goods_entity.h"

#include <string>

namespace data_module::detail {

namespace {

std::string goodsItemAttributeText(const GoodsSkuData& sku) {
    std::string text;
    if (!sku.attributeList) return text;
    // Unnamed attributes are skipped together with their separator: "Red", no name, "L" gives
    // "Red/L".
    for (const auto& attribute : *sku.attributeList) {
        if (!attribute.name) continue;
        if (!text.empty()) text += '/';
        text += *attribute.name;
    }
    return text;
}

}  // namespace

const GoodsSpuDataMultiUnitData* goodsItemUnitOf(const GoodsSpuData& spu, std::optional<int64_t> goodUnitId) {
    if (!spu.multiUnitData) return nullptr;
    // The first match wins, and the pointer returned leads into spu. Two empty optionals compare
    // equal, so an empty id finds a unit without an id; fromSkuData excludes that case beforehand.
    for (const auto& unit : *spu.multiUnitData)
        if (unit.goodUnitId == goodUnitId) return &unit;
    return nullptr;
}

SkuItem goodsItemLine(const GoodsSpuData& spu, const GoodsSkuData& sku,
                      const GoodsSpuDataMultiUnitData& unit) {
    SkuItem line;
    line.uuid = core_module::newUuidText();
    // These three are dereferenced without a test, which is why callers must check them; the
    // optional fields below fall back to empty text, "0" or 0.
    line.goodsId = *spu.goodsId;
    line.skuId = *sku.skuId;
    line.id = *sku.id;
    line.name = spu.name.value_or("");
    line.originPrice = sku.retailPrice.value_or("0");
    line.imageURL = spu.originalMainImg.value_or("");
    line.quantity = core_module::QuantityElement::from(1);
    line.unitId = unit.goodUnitId.value_or(0);
    line.unitConvertValue = unit.nums.value_or(0);
    line.unitName = unit.name.value_or("");
    line.baseUnitId = spu.goodUnitId.value_or(0);
    line.isMulUnit = spu.unitType == 1;
    line.isMulSpecification = spu.attributeType == 1;
    line.isSerial = spu.isSerial();
    line.specificationAttribute = goodsItemAttributeText(sku);
    // the line is taxed as the goods is
    line.saleTaxRate = spu.saleTaxRate;
    line.saleTaxType = spu.goodsTaxType;
    line.taxContractVersion = spu.taxContractVersion;
    line.saleTaxSelectionType = spu.saleTaxSelectionType;
    line.saleTaxGroupId = spu.saleTaxGroupId;
    line.taxSelection = spu.taxSelection;
    line.isSubBundle = sku.isSubBundle;
    line.isSubAddOn = sku.isSubAddOn;
    line.isTriggerPresale = false;
    line.productionMethod = sku.productionMethod;
    return line;
}

}  // namespace data_module::detail
