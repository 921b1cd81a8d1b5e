/*
 * Builds the JSON save body of a sales order from the fields of SalesOrdersVo. The goods lines are
 * converted first because only they can fail; the form and the address follow, and the three parts
 * are joined under one root object.
 */
#include "erp_module/src/sales_order/vo/sales_orders_vo.h"

#include "erp_module/src/sales_document/vo/sale_document_form.h"
#include "erp_module/src/text/decimal_rate_text.h"
#include "erp_module/src/text/erp_request_date_text.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
using SalesOrdersJson = zq_json_kit::Json;

// Unlike a delivery's: no address id and no carrier keys.
SalesOrdersJson salesOrdersAddressJson(const std::optional<ShippingAddressEntity>& address) {
    // Without an address the key still goes out, with null as its value instead of an empty
    // object.
    if (!address) return nullptr;
    SalesOrdersJson out = SalesOrdersJson::object();
    out["contactPhone"] = address->contactPhone;
    out["contactName"] = address->contactName;
    out["detailAddress"] = address->detailAddress;
    out["cityName"] = address->cityName;
    out["provinceName"] = address->provinceName;
    out["countryName"] = address->countryName;
    out["countryId"] = address->countryId;
    return out;
}
}  // namespace

data_module::PricingResult<SaleDocumentBody> SalesOrdersVo::toJson() const {
    // The callback runs for the order's goods lines and sets the same discountType, 1, whatever
    // the SkuItem holds.
    auto info = saleDocumentGoodsLines(
        goodPriceInTax, lines, [](SalesOrdersJson& line, const SkuItem&) { line["discountType"] = 1; });
    if (info.isLeft()) return core_module::Left{info.left()};

    // the order's dates go as empty texts when absent
    SalesOrdersJson form =
        saleDocumentForm(*this, [](const std::optional<QDateTime>& date) -> SalesOrdersJson {
            return date ? erpRequestDateTimeText(*date) : std::string();
        });
    // Assigned once the form exists, so the rate text is what stands under this key.
    form["discount"] = decimalRateText(discount);

    SalesOrdersJson body = SalesOrdersJson::object();
    body["form"] = std::move(form);
    body["shippingAddress"] = salesOrdersAddressJson(shippingAddress);
    body["info"] = std::move(info.right());
    return core_module::Right{SaleDocumentBody(std::move(body))};
}

}  // namespace erp_module
