#include "data_module/src/vo/settlement_vo.h"

#include "data_module/src/vo/vo_catch.h"
#include "data_module/src/vo/vo_read_rules.h"

namespace data_module {

namespace vo_rules {

SettlementVo readSettlementVo(const json::Json& map) {
    return {
        .id = integerIfInteger(map, "id"),
        .orderId = integerIfInteger(map, "orderId"),
        .paymentType = integerIfInteger(map, "paymentType"),
        .paymentTypeDesc = textIfText(map, "paymentTypeDesc"),
        .amount = textIfText(map, "amount"),
        .channelType = integerIfInteger(map, "channelType"),
        .confirmStatus = integerIfInteger(map, "confirmStatus"),
        .paymentStage = integerIfInteger(map, "paymentStage"),
        .timeSecStr = textIfText(map, "timeSecStr"),
    };
}

}  // namespace vo_rules

VoResult<SettlementVo> SettlementVo::fromJson(const json::Json& map) {
    return vo_rules::caught(vo_rules::readSettlementVo, map);
}

json::Json SettlementVo::toJson() const {
    using vo_rules::orNull;
    json::Json map = json::Json::object();
    map["id"] = orNull(id);
    map["orderId"] = orNull(orderId);
    map["paymentType"] = orNull(paymentType);
    map["paymentTypeDesc"] = orNull(paymentTypeDesc);
    map["amount"] = orNull(amount);
    map["channelType"] = orNull(channelType);
    map["confirmStatus"] = orNull(confirmStatus);
    map["timeSecStr"] = orNull(timeSecStr);
    map["paymentStage"] = orNull(paymentStage);
    return map;
}

}  // namespace data_module
