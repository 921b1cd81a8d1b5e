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
#include "erp_module/src/sales_document/vo/sale_document_typed_texts.h"
#include "zq_json_kit/src/json_field.h"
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
    PAVU_SALE_DOCUMENT_BODY(DeliveryOrdersVo);
    // The form's keys, in the order sent.
    PAVU_FIELD(std::optional<int64_t>, id);  // absent for a new delivery
    PAVU_FIELD_KEY(bool, priceIncludesTax, "goodPriceInTax") = false;
    PAVU_FIELD_KEY(std::optional<CarrierEntity>, carrier, "carrierId");  // sent as its id
    PAVU_FIELD(int64_t, customerId) = 0;
    PAVU_FIELD(std::string, time);             // the delivery day at 00:00:00
    PAVU_FIELD(std::string, money) = "0";      // the same amount as actual
    PAVU_FIELD(zq_json_kit::JsonValue, cost);  // the expense total; unset: "0" (no expenses yet)
    PAVU_FIELD(std::string, cbc) = "0";
    PAVU_FIELD(std::string, number);
    PAVU_FIELD(std::optional<std::string>, exchangeDate);  // the rate's values: only with several currencies
    PAVU_FIELD(std::optional<int64_t>, magnifyNum);
    PAVU_FIELD(std::optional<std::string>, exchangeRate);
    PAVU_FIELD(std::string, discount) = "0";
    PAVU_FIELD(std::string, delivery);  // the delivery date and time
    PAVU_FIELD(std::string, taxAmount) = "0";
    PAVU_FIELD(std::optional<int64_t>, peopleId);  // the salesperson
    PAVU_FIELD(zq_json_kit::JsonValue, priceGradeId);
    PAVU_FIELD(std::optional<std::string>, priceGradeName);
    PAVU_FIELD(SaleDocumentTypedTexts, typedTexts);  // the editor's, here "data" (kDeliveryTypedTexts)
    PAVU_FIELD(std::string, total) = "0";            // the goods amount without tax (deliveryGoodsAmount)
    PAVU_FIELD(std::string, actual) = "0";
    PAVU_FIELD(int64_t, warehouseId) = 0;
    PAVU_FIELD(std::string, warehouseName);
    PAVU_FIELD(core_module::QuantityElement, totalNum);
    PAVU_FIELD(std::string, totalTat) = "0";
    PAVU_FIELD(std::optional<int64_t>, foreignCurrencyId);
    PAVU_FIELD(std::optional<std::string>, foreignCurrencyCode);
    PAVU_FIELD(int64_t, localCurrencyId) = 0;  // the company currency
    PAVU_FIELD_KEY(std::vector<DocumentFileVo>, files, "file");
    PAVU_FIELD(int64_t, deliveryMethod) = 0;
    PAVU_FIELD(SaleDocumentUserFields, userField);

    // Beside the form.
    std::vector<SkuItem> goods;
    std::vector<CostVO> costs;
    std::optional<ShippingAddressEntity> shippingAddress;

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
