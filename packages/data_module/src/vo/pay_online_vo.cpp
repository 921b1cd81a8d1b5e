/*
 * Builds the JSON object of an online payment request, with each field under a key equal to its
 * name.
 */
#include "data_module/src/vo/pay_online_vo.h"

#include "data_module/src/vo/vo_read_rules.h"

namespace data_module {

// Optional fields pass through jsonOrNull so that their keys stay in the object. The plain ones go
// in as they are: an unset payAmount gives an empty text and an unset retailerId gives 0, not
// null.
json::Json PayOnlineVo::toJson() const {
    using json::Json;
    using vo_rules::jsonOrNull;
    using vo_rules::put;
    Json map = Json::object();
    put(map, "retailerId", retailerId);
    put(map, "businessNumber", jsonOrNull(businessNumber));
    put(map, "customerId", jsonOrNull(customerId));
    put(map, "payTypeId", jsonOrNull(payTypeId));
    put(map, "payTypeValue", jsonOrNull(payTypeValue));
    put(map, "payTypeChannelId", payTypeChannelId);
    put(map, "payTypeChannelValue", payTypeChannelValue);
    put(map, "payAccountType", payAccountType);
    put(map, "mobileCode", mobileCode);
    put(map, "payAccount", payAccount);
    put(map, "accountName", jsonOrNull(accountName));
    put(map, "payAmount", payAmount);
    return map;
}

}  // namespace data_module
