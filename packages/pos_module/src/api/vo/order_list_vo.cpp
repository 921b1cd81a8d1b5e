/*
 * Builds the order list request's body, applying one of three rules to each optional filter: null
 * when unset, left out when unset, or left out when unset or empty. The amount range is written as
 * given first and corrected afterwards if its ends are inverted. Keys keep the order of their
 * first assignment.
 */
#include "pos_module/src/api/vo/order_list_vo.h"

#include "data_module/src/helper/amount_compare.h"
#include "zq_json_kit/src/json_or_null.h"

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

using OrderListJson = nlohmann::ordered_json;

bool orderListFilledText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

template <class T>
bool orderListFilledList(const std::optional<std::vector<T>>& list) {
    return list && !list->empty();
}

}  // namespace

nlohmann::ordered_json OrderListVo::toJson() const {
    OrderListJson body = OrderListJson::object();
    body["page"] = page;
    body["size"] = 20;
    body["refundStatusList"] = zq_json_kit::jsonOrNull(refundStatusList);
    body["numberList"] = zq_json_kit::jsonOrNull(numberList);
    body["subNumberList"] = zq_json_kit::jsonOrNull(subNumberList);
    body["customerIdList"] = zq_json_kit::jsonOrNull(customerIdList);
    body["customerNameList"] = zq_json_kit::jsonOrNull(customerNameList);
    body["retailerIdList"] = zq_json_kit::jsonOrNull(retailerIdList);
    body["startTime"] = zq_json_kit::jsonOrNull(startTime);
    body["endTime"] = zq_json_kit::jsonOrNull(endTime);
    // From here to the serial number only presence counts, so an empty text or list that is set is
    // still sent.
    if (startDate) body["startDate"] = *startDate;
    if (endDate) body["endDate"] = *endDate;
    if (appSearchKeyword) body["appSearchKeyword"] = *appSearchKeyword;
    if (needItem) body["needItem"] = *needItem;
    if (refundTypeList) body["refundTypeList"] = *refundTypeList;
    if (serialNumber) body["serialNumber"] = *serialNumber;
    if (orderListFilledText(data)) body["data"] = *data;
    if (orderListFilledList(goods)) body["goods"] = *goods;
    if (orderListFilledText(minAmount)) body["minAmount"] = *minAmount;
    if (orderListFilledText(maxAmount)) body["maxAmount"] = *maxAmount;
    if (orderListFilledList(promotionTypes)) body["promotionTypes"] = *promotionTypes;
    if (paymentStatus) body["paymentStatus"] = *paymentStatus;
    if (orderStatus) body["orderStatus"] = *orderStatus;
    // Needs both ends, so a one-sided range stays as given. With a minimum of 200 and a maximum of
    // 50, the lines above wrote 200 and 50; these overwrite them with 50 and 200. Both keys
    // already exist, so their place in the body does not change.
    if (orderListFilledText(minAmount) && orderListFilledText(maxAmount) &&
        data_module::compareAmounts(*minAmount, std::string_view(*maxAmount)) > 0) {
        body["minAmount"] = *maxAmount;
        body["maxAmount"] = *minAmount;
    }
    if (orderListFilledText(peopleName)) body["peopleName"] = *peopleName;
    if (orderListFilledText(refundPeopleName)) body["refundPeopleName"] = *refundPeopleName;
    body["orderType"] = zq_json_kit::jsonOrNull(orderType);
    return body;
}

}  // namespace pos_module
