#include "erp_module/src/order_assistant/vo/order_assistant_reading.h"

#include "data_module/src/helper/number_text.h"
#include "erp_module/src/text/decimal_rate_text.h"

#include <utility>

namespace erp_module {

namespace {

const RarizUzivePriceData* orderAssistantPriceRow(const RarizUziveEntity& goods) {
    if (!goods.priceData) return nullptr;
    for (const auto& row : *goods.priceData) {
        if (row.skuId == goods.goodSpecificsInfoId && row.goodUnitId == goods.baseUnitId) return &row;
    }
    return nullptr;
}

std::string orderAssistantPrice(const RarizUzivePriceData* row, std::optional<int64_t> gradeId) {
    if (row == nullptr) return "0";
    if (!gradeId) return decimalRateText(row->sellPrice.value_or(""));
    if (!row->levePriceData) return "0";
    for (const auto& level : *row->levePriceData) {
        if (level.id == *gradeId) return decimalRateText(data_module::numberText(level.price));
    }
    return "0";
}

std::string orderAssistantSpecification(const RarizUziveEntity& goods) {
    if (!goods.skuData) return {};
    for (const auto& sku : *goods.skuData) {
        if (sku.skuId == goods.goodSpecificsInfoId) return sku.attributeValue.value_or("");
    }
    return {};
}

}  // namespace

std::optional<RarizUziveTotalEntity> orderAssistantFirstOrder(
    const std::vector<RarizUziveTotalEntity>& orders) {
    if (orders.empty()) return std::nullopt;
    return orders.front();
}

bool orderAssistantCustomerIdentified(const RarizUziveTotalEntity& order) {
    return order.customerId.has_value();
}

bool orderAssistantGoodsIdentified(const RarizUziveEntity& goods) {
    return goods.goodSpecificsInfoId.has_value();
}

OrderAssistantGoodsCounts orderAssistantGoodsCounts(const RarizUziveTotalEntity& order) {
    OrderAssistantGoodsCounts counts;
    if (!order.goodVOs) return counts;
    for (const auto& goods : *order.goodVOs) {
        ++counts.all;
        if (orderAssistantGoodsIdentified(goods)) ++counts.identified;
    }
    counts.other = counts.all - counts.identified;
    return counts;
}

RarizUziveTotalEntity orderAssistantKeepIdentified(RarizUziveTotalEntity order) {
    if (!order.goodVOs) return order;
    List<RarizUziveEntity> kept;
    for (auto& goods : *order.goodVOs) {
        if (orderAssistantGoodsIdentified(goods)) kept.push_back(std::move(goods));
    }
    order.goodVOs = std::move(kept);
    return order;
}

std::optional<OrderAssistantWarehouse> orderAssistantWarehouse(const RarizUziveTotalEntity& order) {
    if (!order.goodVOs || order.goodVOs->empty()) return std::nullopt;
    const auto& first = order.goodVOs->front();
    return OrderAssistantWarehouse{first.warehouseId.value_or(0), first.warehouseName.value_or("")};
}

OrderAssistantLine orderAssistantLine(const RarizUziveEntity& goods,
                                      std::optional<int64_t> customerPriceGradeId) {
    OrderAssistantLine line;
    line.skuId = goods.goodSpecificsInfoId.value_or(0);
    line.goodsId = goods.id.value_or(0);
    line.name = goods.name.value_or("");
    line.unitId = goods.baseUnitId.value_or(0);
    if (goods.goodUnitData) line.unitName = goods.goodUnitData->name.value_or("");
    if (goods.nums) line.quantity = *goods.nums;
    line.image = goods.mainImg.value_or("");
    line.taxRate = decimalRateText(goods.saleTaxRate.value_or(""));
    line.taxType = goods.saleTaxTypeData;
    line.taxSelection = goods.saleTaxSelectionData;
    line.batch = goods.batch.value_or(false);
    line.serial = goods.serial.value_or(false);
    line.validityStatus = goods.validityStatus.value_or(false);
    line.expirationDate = goods.expirationDate.value_or(0);
    const RarizUzivePriceData* row = orderAssistantPriceRow(goods);
    line.price = orderAssistantPrice(row, customerPriceGradeId);
    if (row != nullptr && row->levePriceData) line.levePriceData = *row->levePriceData;
    if (row != nullptr) line.sellerPrice = row->sellPrice.value_or("");
    line.specification = orderAssistantSpecification(goods);
    return line;
}

}  // namespace erp_module
