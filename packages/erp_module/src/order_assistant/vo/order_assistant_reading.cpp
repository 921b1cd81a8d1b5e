#include "erp_module/src/order_assistant/vo/order_assistant_reading.h"

#include "core_base/src/helper/decimal.h"
#include "data_module/src/entity/amount_field.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/text/decimal_rate_text.h"

#include <cmath>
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

// What the quantity fields hold: nine whole digits.
const QuantityElement kLargestAssistantQuantity = QuantityElement::from(999999999);

bool isLevelPrice(double price) {
    return std::isfinite(price) && price >= 0 && price < 1e15;
}

bool isTaxRate(std::string_view text) {
    if (!data_module::detail::isPriceAmount(text)) return false;
    static const core_module::Decimal kHundred = core_module::parseDecimalOrZero("100");
    return core_module::compare(core_module::parseDecimalOrZero(text), kHundred) <= 0;
}

bool orderAssistantPricesHold(const RarizUziveEntity& goods) {
    if (!goods.priceData) return true;
    for (const auto& row : *goods.priceData) {
        if (row.sellPrice && !data_module::detail::isPriceAmount(*row.sellPrice)) return false;
        if (!row.levePriceData) continue;
        for (const auto& level : *row.levePriceData)
            if (!isLevelPrice(level.price)) return false;
    }
    return true;
}

}  // namespace

std::optional<OrderAssistantLineFault> orderAssistantLineFault(const RarizUziveEntity& goods) {
    if (goods.nums) {
        const auto& quantity = *goods.nums;
        if (quantity.isNull || quantity.outOfRange || quantity.value <= 0 ||
            quantity > kLargestAssistantQuantity)
            return OrderAssistantLineFault::quantity;
    }
    if (!orderAssistantPricesHold(goods)) return OrderAssistantLineFault::price;
    if (goods.saleTaxRate && !goods.saleTaxRate->empty() && !isTaxRate(*goods.saleTaxRate))
        return OrderAssistantLineFault::taxRate;
    return std::nullopt;
}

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
        if (!orderAssistantGoodsIdentified(goods)) {
            ++counts.other;
        } else if (const auto fault = orderAssistantLineFault(goods)) {
            counts.refused.push_back({goods.name.value_or(""), *fault});
        } else {
            ++counts.identified;
        }
    }
    return counts;
}

RarizUziveTotalEntity orderAssistantKeepIdentified(RarizUziveTotalEntity order) {
    if (!order.goodVOs) return order;
    List<RarizUziveEntity> kept;
    for (auto& goods : *order.goodVOs) {
        if (orderAssistantGoodsIdentified(goods) && !orderAssistantLineFault(goods))
            kept.push_back(std::move(goods));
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
