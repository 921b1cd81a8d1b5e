#pragma once

// The save body of a sales order ("/business/saleOrder/saveForApp").

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/sales_document/vo/sale_document_goods_line.h"
#include "zq_json_kit/src/json_value.h"

#include <QDateTime>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct SalesOrdersVo {
    std::optional<int64_t> id;  // the order being edited
    bool goodPriceInTax = false;
    int64_t customerId = 0;
    std::optional<QDateTime> time;  // the order date
    zq_json_kit::JsonValue number;
    // The rate values go only when the company uses several currencies.
    std::optional<std::string> exchangeDate;
    std::optional<int64_t> magnifyNum;
    std::optional<std::string> exchangeRate;
    std::string discount = "0";
    std::optional<QDateTime> delivery;  // the delivery date
    std::optional<int64_t> peopleId;
    zq_json_kit::JsonValue priceGradeId;
    std::optional<std::string> priceGradeName;
    std::string data;  // the remark
    std::string total = "0";
    std::string actual = "0";
    int64_t warehouseId = 0;
    std::string warehouseName;
    core_module::QuantityElement totalNum;
    std::string totalTat = "0";
    std::optional<int64_t> foreignCurrencyId;
    std::optional<std::string> foreignCurrencyCode;
    std::optional<std::string> foreignCurrencySymbol;
    std::vector<SaleDocumentAttachment> file;
    zq_json_kit::JsonValue deliveryMethod;
    std::map<std::string, std::optional<std::string>> userField;
    std::optional<ShippingAddressEntity> shippingAddress;
    std::vector<SkuItem> lines;

    // "form", "shippingAddress", "info"; "localCurrencyId" is the company currency of the current
    // currency configuration. A line whose tax selection is incomplete fails the body.
    data_module::PricingResult<SaleDocumentBody> toJson() const;
};

}  // namespace erp_module
