#pragma once

// The save body of a delivery (sale outbound order): header, goods lines, cost lines and the
// shipping address with the carrier. Building it computes each line's money; a line whose tax
// selection is incomplete fails the body, so nothing is sent.

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/entity/cost_vo.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/sales_document/vo/sale_document_goods_line.h"
#include "zq_json_kit/src/json_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace erp_module {

// An attachment of a document.
using DocumentFileVo = SaleDocumentAttachment;

struct DeliveryOrdersVo {
    std::optional<int64_t> id;  // absent for a new delivery
    int64_t customerId = 0;
    std::optional<CarrierEntity> carrier;
    std::string time;  // the delivery day at 00:00:00
    int64_t warehouseId = 0;
    std::string warehouseName;
    std::string delivery;  // the delivery date and time
    std::string number;
    std::string discount = "0";
    std::string total = "0";  // the goods amount without tax (deliveryGoodsAmount)
    std::string actual = "0";
    zq_json_kit::JsonValue cost;  // the expense total; unset: "0" (no expenses yet)
    std::string money = "0";      // the same amount as actual
    std::string totalTat = "0";
    std::optional<int64_t> peopleId;  // the salesperson
    core_module::QuantityElement totalNum;
    std::string data;  // the remark
    std::vector<SkuItem> goods;
    std::vector<DocumentFileVo> files;
    std::vector<CostVO> costs;
    bool priceIncludesTax = false;
    int64_t deliveryMethod = 0;
    std::optional<ShippingAddressEntity> shippingAddress;
    std::vector<std::pair<std::string, std::optional<std::string>>> userField;  // key, value; in order
    std::optional<int64_t> magnifyNum;  // the rate's values: only with several currencies
    std::optional<std::string> exchangeRate;
    std::optional<std::string> exchangeDate;
    std::optional<int64_t> foreignCurrencyId;
    std::optional<std::string> foreignCurrencyCode;
    zq_json_kit::JsonValue priceGradeId;
    int64_t localCurrencyId = 0;  // the company currency
    std::optional<std::string> priceGradeName;
    std::string taxAmount = "0";

    // "form", "info", "cost", "shippingAddress". decimalDigits round the cost lines' local money
    // (the company currency's by default).
    data_module::PricingResult<Json> toJson(std::optional<int> decimalDigits = std::nullopt) const;
};

// One goods line of the body, priced and logged as every sales document line is; a serial-managed
// line counts its serials.
data_module::PricingResult<Json> deliveryGoodsLineJson(const SkuItem& line, bool priceIncludesTax);

// One cost line as the sales documents send it.
Json documentCostLineJson(const CostVO& cost, std::optional<int> decimalDigits = std::nullopt);

// The goods amount without tax: the goods total when prices exclude tax, else the goods total less
// the tax amount, rounded to the company currency's digits.
std::string deliveryGoodsAmount(bool priceIncludesTax, const std::string& goodsTotal,
                                const std::string& taxAmount,
                                std::optional<int> decimalDigits = std::nullopt);

}  // namespace erp_module
