/*
 * Writes the delivery list's filters as one JSON query with fixed keys. A filter that is not set
 * goes out as null, a key with no filter behind it as an empty array or text, and toString gives
 * the same object as text.
 */
#include "erp_module/src/delivery/vo/sale_delivery_list_vo.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

template <class T>
nlohmann::ordered_json saleDeliveryListValue(const std::optional<T>& value) {
    if (!value) return nullptr;
    return *value;
}

}  // namespace

nlohmann::ordered_json SaleDeliveryListVo::toJson() const {
    using nlohmann::ordered_json;
    std::optional<std::string> keyword;
    // A keyword of blanks alone goes out as an empty text, not as null.
    if (appKeyWord) keyword = QString::fromStdString(*appKeyWord).trimmed().toStdString();
    // ordered_json keeps insertion order, so the order of the assignments below is the order of
    // the text.
    ordered_json json = ordered_json::object();
    json["page"] = page;
    json["size"] = size;
    json["goods"] = ordered_json::array();
    json["spec"] = ordered_json::array();
    json["data"] = ordered_json::array();
    json["customerId"] = saleDeliveryListValue(customerId);
    json["warehouseList"] = saleDeliveryListValue(warehouseList);
    json["accountId"] = ordered_json::array();
    json["frameId"] = ordered_json::array();
    json["userId"] = ordered_json::array();
    json["personId"] = ordered_json::array();
    // A false is sent as false; null means that no shipping state was chosen.
    json["examine"] = saleDeliveryListValue(examine);
    json["check"] = "";
    json["nucleus"] = saleDeliveryListValue(nucleus);
    json["costStatus"] = ordered_json::array();
    json["invoice"] = saleDeliveryListValue(invoice);
    json["appKeyWord"] = saleDeliveryListValue(keyword);
    json["startTime"] = saleDeliveryListValue(startTime);
    json["endTime"] = saleDeliveryListValue(endTime);
    return json;
}

QString SaleDeliveryListVo::toString() const {
    return QString::fromStdString(toJson().dump());
}

}  // namespace erp_module
