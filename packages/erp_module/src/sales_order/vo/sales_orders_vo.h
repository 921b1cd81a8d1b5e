#pragma once

// The save body of a sales order ("/business/saleOrder/saveForApp").

#include "config_module/src/config.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/sales_document/vo/sale_document_goods_line.h"
#include "erp_module/src/sales_document/vo/sale_document_typed_texts.h"
#include "zq_json_kit/src/json_value.h"

#include <QDateTime>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// A key once, in key order.
using SalesOrdersUserFields = std::map<std::string, std::optional<std::string>>;

struct SalesOrdersVo {
    PAVU_SALE_DOCUMENT_BODY(SalesOrdersVo);
    // The form's keys, in the order sent.
    PAVU_FIELD(std::optional<int64_t>, id);  // the order being edited
    PAVU_FIELD(bool, goodPriceInTax) = false;
    PAVU_FIELD(int64_t, customerId) = 0;
    PAVU_FIELD(std::optional<QDateTime>, time);  // the order date
    PAVU_FIELD(zq_json_kit::JsonValue, number);
    // The rate values go only when the company uses several currencies.
    PAVU_FIELD(std::optional<std::string>, exchangeDate);
    PAVU_FIELD(std::optional<int64_t>, magnifyNum);
    PAVU_FIELD(std::optional<std::string>, exchangeRate);
    PAVU_FIELD(std::string, discount) = "0";         // sent as a rate text
    PAVU_FIELD(std::optional<QDateTime>, delivery);  // the delivery date
    PAVU_FIELD(std::optional<int64_t>, peopleId);
    PAVU_FIELD(zq_json_kit::JsonValue, priceGradeId);
    PAVU_FIELD(std::optional<std::string>, priceGradeName);
    PAVU_FIELD(SaleDocumentTypedTexts, typedTexts);  // the editor's, here "data" (kSalesOrdersTypedTexts)
    PAVU_FIELD(std::string, total) = "0";
    PAVU_FIELD(std::string, actual) = "0";
    PAVU_FIELD(int64_t, warehouseId) = 0;
    PAVU_FIELD(std::string, warehouseName);
    PAVU_FIELD(core_module::QuantityElement, totalNum);
    PAVU_FIELD(std::string, totalTat) = "0";
    PAVU_FIELD(std::optional<int64_t>, foreignCurrencyId);
    PAVU_FIELD(std::optional<std::string>, foreignCurrencyCode);
    PAVU_FIELD(std::optional<std::string>, foreignCurrencySymbol);
    // The company currency of the current currency configuration, as the body is made.
    PAVU_FIELD(int64_t, localCurrencyId) = config_module::Config::symbol().currencyId;
    PAVU_FIELD(std::optional<std::string>, localCurrencyCode);    // sent as null
    PAVU_FIELD(std::optional<std::string>, localCurrencySymbol);  // sent as null
    PAVU_FIELD(std::vector<SaleDocumentAttachment>, file);
    PAVU_FIELD(zq_json_kit::JsonValue, deliveryMethod);
    PAVU_FIELD(SalesOrdersUserFields, userField);

    // Beside the form.
    std::optional<ShippingAddressEntity> shippingAddress;
    std::vector<SkuItem> lines;

    // "form", "shippingAddress", "info". A line whose tax selection is incomplete fails the body.
    data_module::PricingResult<SaleDocumentBody> toJson() const;
};

}  // namespace erp_module
