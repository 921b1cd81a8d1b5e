#include "data_module/src/vo/pay_online_vo.h"

#include "data_module/src/vo/vo_read_rules.h"

namespace data_module {

json::Json PayOnlineVo::toJson() const {
    using json::Json;
    using vo_rules::orNull;
    using vo_rules::put;
    Json map = Json::object();
    put(map, "retailerId", retailerId);
    put(map, "businessNumber", orNull(businessNumber));
    put(map, "customerId", orNull(customerId));
    put(map, "payTypeId", orNull(payTypeId));
    put(map, "payTypeValue", orNull(payTypeValue));
    put(map, "payTypeChannelId", payTypeChannelId);
    put(map, "payTypeChannelValue", payTypeChannelValue);
    put(map, "payAccountType", payAccountType);
    put(map, "mobileCode", mobileCode);
    put(map, "payAccount", payAccount);
    put(map, "accountName", orNull(accountName));
    put(map, "payAmount", payAmount);
    return map;
}

}  // namespace data_module
