#include "erp_module/src/sales_order/vo/sales_orders_vo.h"

#include "config_module/src/config.h"
#include "erp_module/src/sales_document/vo/sale_document_or_null.h"
#include "erp_module/src/text/decimal_rate_text.h"
#include "erp_module/src/text/erp_request_date_text.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
using SalesOrdersJson = zq_json_kit::Json;

std::string salesOrdersDateOrEmpty(const std::optional<QDateTime>& date) {
    return date ? erpRequestDateTimeText(*date) : std::string();
}

// Unlike a delivery's: no address id and no carrier keys.
SalesOrdersJson salesOrdersAddressJson(const std::optional<ShippingAddressEntity>& address) {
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
    auto info = saleDocumentGoodsLines(
        goodPriceInTax, lines, [](SalesOrdersJson& line, const SkuItem&) { line["discountType"] = 1; });
    if (info.isLeft()) return core_module::Left{info.left()};

    SalesOrdersJson form = SalesOrdersJson::object();
    form["id"] = saleDocumentOrNull(id);
    form["goodPriceInTax"] = goodPriceInTax;
    form["customerId"] = customerId;
    form["time"] = salesOrdersDateOrEmpty(time);
    form["number"] = number.json();
    form["exchangeDate"] = saleDocumentOrNull(exchangeDate);
    form["magnifyNum"] = saleDocumentOrNull(magnifyNum);
    form["exchangeRate"] = saleDocumentOrNull(exchangeRate);
    form["discount"] = decimalRateText(discount);
    form["delivery"] = salesOrdersDateOrEmpty(delivery);
    form["peopleId"] = saleDocumentOrNull(peopleId);
    form["priceGradeId"] = priceGradeId.json();
    form["priceGradeName"] = saleDocumentOrNull(priceGradeName);
    form["data"] = data;
    form["total"] = total;
    form["actual"] = actual;
    form["warehouseId"] = warehouseId;
    form["warehouseName"] = warehouseName;
    form["totalNum"] = totalNum.toJson();
    form["totalTat"] = totalTat;
    form["foreignCurrencyId"] = saleDocumentOrNull(foreignCurrencyId);
    form["foreignCurrencyCode"] = saleDocumentOrNull(foreignCurrencyCode);
    form["foreignCurrencySymbol"] = saleDocumentOrNull(foreignCurrencySymbol);
    form["localCurrencyId"] = config_module::Config::symbol().currencyId;
    form["localCurrencyCode"] = nullptr;
    form["localCurrencySymbol"] = nullptr;
    form["file"] = saleDocumentFilesJson(file);
    form["deliveryMethod"] = deliveryMethod.json();
    form["userField"] = saleDocumentUserFieldsJson({userField.begin(), userField.end()});

    SalesOrdersJson body = SalesOrdersJson::object();
    body["form"] = std::move(form);
    body["shippingAddress"] = salesOrdersAddressJson(shippingAddress);
    body["info"] = std::move(info.right());
    return core_module::Right{SaleDocumentBody(std::move(body))};
}

}  // namespace erp_module
