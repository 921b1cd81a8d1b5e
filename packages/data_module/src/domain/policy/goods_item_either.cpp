#include "data_module/src/domain/policy/goods_item_either.h"

#include "data_module/src/entity/goods_entity.h"

#include <QUuid>

#include <string>

namespace data_module {

namespace {

const GoodsSpuDataMultiUnitData* goodsItemUnitOf(const GoodsSpuData& spu, int64_t goodUnitId) {
    if (!spu.multiUnitData) return nullptr;
    for (const auto& unit : *spu.multiUnitData)
        if (unit.goodUnitId == goodUnitId) return &unit;
    return nullptr;
}

std::string goodsItemAttributeText(const GoodsSkuData& sku) {
    std::string text;
    if (!sku.attributeList) return text;
    bool first = true;
    for (const auto& attribute : *sku.attributeList) {
        if (!attribute.name) continue;
        if (!first) text += "/";
        text += *attribute.name;
        first = false;
    }
    return text;
}

}  // namespace

core_module::Either<GoodsException, SkuItem> GoodsItemEither::fromSkuData(const GoodsEntity& goods,
                                                                          const GoodsSkuData& sku) {
    using Result = core_module::Either<GoodsException, SkuItem>;
    if (!goods.spuData || !goods.spuData->goodsId || !sku.skuId || !sku.id || !sku.goodUnitId)
        return Result(core_module::Left{GoodsException{}});
    const GoodsSpuData& spu = *goods.spuData;
    const GoodsSpuDataMultiUnitData* unit = goodsItemUnitOf(spu, *sku.goodUnitId);
    if (!unit) return Result(core_module::Left{GoodsException{}});

    SkuItem line;
    line.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    line.goodsId = *spu.goodsId;
    line.skuId = *sku.skuId;
    line.id = *sku.id;
    line.name = spu.name.value_or("");
    line.originPrice = sku.retailPrice.value_or("0");
    line.maxOriginPrice = line.originPrice;
    line.imageURL = spu.originalMainImg.value_or("");
    line.quantity = core_module::QuantityElement::from(1);
    line.unitId = *unit->goodUnitId;
    line.unitConvertValue = unit->nums.value_or(0);
    line.unitName = unit->name.value_or("");
    line.baseUnitId = spu.goodUnitId.value_or(0);
    line.isMulUnit = spu.unitType == 1;
    line.isMulSpecification = spu.attributeType == 1;
    line.isSerial = spu.isSerial();
    line.specificationAttribute = goodsItemAttributeText(sku);
    // the line is taxed as the goods is, as the grid's lines are
    line.saleTaxRate = spu.saleTaxRate;
    line.saleTaxType = spu.goodsTaxType;
    line.taxContractVersion = spu.taxContractVersion;
    line.saleTaxSelectionType = spu.saleTaxSelectionType;
    line.saleTaxGroupId = spu.saleTaxGroupId;
    line.taxSelection = spu.taxSelection;
    line.isBundle = sku.isBundle;
    line.isAddOn = sku.isAddOn;
    line.isPriceDrop = sku.isPriceDrop;
    line.isGiftPurchase = sku.isGiftPurchase;
    line.isPresale = sku.isPresale;
    line.isSubBundle = sku.isSubBundle;
    line.isSubAddOn = sku.isSubAddOn;
    line.priceDropRate = sku.priceDropDiscountRate;
    line.isTriggerPresale = false;
    line.productionMethod = sku.productionMethod;
    return Result(core_module::Right{std::move(line)});
}

}  // namespace data_module
