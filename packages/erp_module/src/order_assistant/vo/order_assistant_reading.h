#pragma once

// How the order assistant and the sales-order form read a recognised order: the first order only,
// the goods counted and kept when identified, the order's warehouse and the values of each line.

#include "erp_module/src/entity/rariz_uzive_entity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// The first recognised order; nothing for an empty answer.
std::optional<RarizUziveTotalEntity> orderAssistantFirstOrder(
    const std::vector<RarizUziveTotalEntity>& orders);

bool orderAssistantCustomerIdentified(const RarizUziveTotalEntity& order);
bool orderAssistantGoodsIdentified(const RarizUziveEntity& goods);

// Why an identified line is not taken: a figure no order line can hold. Prices follow the pull's
// rule (an amount from 0 below 10^15), the tax rate is from 0 to 100 and a quantity given is
// above 0 and at most what the quantity fields hold.
enum class OrderAssistantLineFault { price, taxRate, quantity };
std::optional<OrderAssistantLineFault> orderAssistantLineFault(const RarizUziveEntity& goods);

struct OrderAssistantRefusedLine {
    std::string name;
    OrderAssistantLineFault fault = OrderAssistantLineFault::price;
    bool operator==(const OrderAssistantRefusedLine&) const = default;
};

// All goods, the identified ones taken, the unidentified ones, and the identified ones refused.
struct OrderAssistantGoodsCounts {
    int64_t all = 0;
    int64_t identified = 0;
    int64_t other = 0;
    std::vector<OrderAssistantRefusedLine> refused;
    bool operator==(const OrderAssistantGoodsCounts&) const = default;
};
OrderAssistantGoodsCounts orderAssistantGoodsCounts(const RarizUziveTotalEntity& order);

// The order with only its identified goods that break no rule, in their order.
RarizUziveTotalEntity orderAssistantKeepIdentified(RarizUziveTotalEntity order);

struct OrderAssistantWarehouse {
    int64_t warehouseId = 0;
    std::string warehouseName;
    bool operator==(const OrderAssistantWarehouse&) const = default;
};
// The first goods record's warehouse; nothing without goods.
std::optional<OrderAssistantWarehouse> orderAssistantWarehouse(const RarizUziveTotalEntity& order);

// The values an order line takes from its goods record.
struct OrderAssistantLine {
    int64_t skuId = 0;
    int64_t goodsId = 0;
    std::string name;
    int64_t unitId = 0;
    std::string unitName;
    QuantityElement quantity = QuantityElement::from(0);
    std::string image;
    std::string taxRate = "0";  // decimal text
    std::optional<TaxTypeEntity> taxType;
    std::optional<SaleTaxSelection> taxSelection;
    bool batch = false;
    bool serial = false;
    bool validityStatus = false;
    int64_t expirationDate = 0;
    std::string price = "0";                          // decimal text
    std::string sellerPrice;                          // the price row's own, "" without one
    std::vector<SkuDataLevePriceData> levePriceData;  // of the line's price row
    std::string specification;
};

// The price grade applies only when the order has a customer and a grade: pass it then.
OrderAssistantLine orderAssistantLine(const RarizUziveEntity& goods,
                                      std::optional<int64_t> customerPriceGradeId);

}  // namespace erp_module
