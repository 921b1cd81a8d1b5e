/*
 * A line read from a saved order becomes an editable SkuItem here. Numbers are normalised to
 * decimal text, and absent goods, warehouse or specification data fall back to zero, false or
 * empty text, so the conversion has no failure path.
 */
#include "core_base/src/helper/decimal.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/pricing/sku_item.h"

namespace erp_module {

namespace {

// Reals of a saved line as decimal text: 12.5 not "12.50", 0 not "0.0".
std::string orderLineDecimalText(double value) {
    return core_module::decimalText(core_module::parseDecimalOrZero(data_module::numberText(value)));
}

}  // namespace

// The saved snapshot is carried over but saleTaxSelection is left unset, so a line without a
// snapshot has no effective selection, only its legacy rate and type.
SkuItem OrderGoodsInfoEntity::toSkuItem(bool includeTax) const {
    SkuItem item;
    const auto& goods = goodsData;
    item.goodsId = goods ? goods->id : 0;
    item.skuId = goodSpecificsInfoId.isSet() ? *goodSpecificsInfoId : 0;
    item.goodsName = goods ? goods->name : std::string();
    item.warehouse = warehouseData ? warehouseData->name.value_or("") : std::string();
    item.warehouseId = warehouseData ? warehouseData->id.value_or(0) : 0;
    // The flag picks which of the two saved prices the line works with; it must match the price
    // mode used later for the totals.
    item.price.price = orderLineDecimalText(includeTax ? priceIncludingTax : price);
    item.price.discount.rate = orderLineDecimalText(discount);
    // Copies the price just set, before any discount, so it has to follow that assignment.
    item.sellerPrice = item.price.price;
    item.quantity = nums;
    // Keeps the saved quantity for comparison while quantity itself may be edited.
    item.loadedQuantity = nums;
    item.image = goods ? goods->mainImg : std::string();
    item.unitId = multiUnitInfoId;
    item.unitName = unitName().value_or("");
    item.unitNum = unitNums();
    item.baseUnitId = goods ? goods->goodUnitId : 0;
    item.isBatch = goods && goods->batch;
    item.serialManaged = goods && goods->serialGoodStatus;
    item.validityStatus = goods && goods->validityStatus.value_or(false);
    item.expirationDate = goods ? goods->expirationDate.value_or(0) : 0;
    item.stock = core_module::QuantityElement::from(0);
    item.attributeValue = str ? str->spec.value_or("") : std::string();
    item.taxRate = orderLineDecimalText(goodTaxRate);
    item.note = data.value_or("");
    item.taxType = goodTaxTypeData;
    item.taxSnapshot = taxSnapshot;
    item.invoiceRate = invoiceRate;
    item.invoiceAmount = invoiceAmount;
    item.expenses = cost;
    item.savedLineId = id;
    item.relation = relation;
    // An empty batch number counts as no batch, leaving the optional unset.
    if (batch && !batch->empty()) {
        BatchEntity entity;
        entity.number = *batch;
        entity.createByUser = false;
        item.batch = std::move(entity);
    }
    item.serials = serial;
    return item;
}

}  // namespace erp_module
