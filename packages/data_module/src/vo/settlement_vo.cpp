#include "data_module/src/vo/settlement_vo.h"

#include "data_module/src/vo/vo_catch.h"
#include "data_module/src/vo/vo_read_rules.h"

namespace data_module {

namespace vo_rules {

SettlementVo readSettlementVo(const json::Json& map) {
    VoMap m(map);
    return {
        .id = m.integerIfInteger("id"),
        .orderId = m.integerIfInteger("orderId"),
        .paymentType = m.integerIfInteger("paymentType"),
        .paymentTypeDesc = m.textIfText("paymentTypeDesc"),
        .amount = m.textIfText("amount"),
        .channelType = m.integerIfInteger("channelType"),
        .confirmStatus = m.integerIfInteger("confirmStatus"),
        .paymentStage = m.integerIfInteger("paymentStage"),
        .timeSecStr = m.textIfText("timeSecStr"),
    };
}

}  // namespace vo_rules

VoResult<SettlementVo> SettlementVo::fromJson(const json::Json& map) {
    return vo_rules::caught(vo_rules::readSettlementVo, map);
}

json::Json SettlementVo::toJson() const {
    using vo_rules::orNull;
    using vo_rules::put;
    json::Json map = json::Json::object();
    put(map, "id", orNull(id));
    put(map, "orderId", orNull(orderId));
    put(map, "paymentType", orNull(paymentType));
    put(map, "paymentTypeDesc", orNull(paymentTypeDesc));
    put(map, "amount", orNull(amount));
    put(map, "channelType", orNull(channelType));
    put(map, "confirmStatus", orNull(confirmStatus));
    put(map, "timeSecStr", orNull(timeSecStr));
    put(map, "paymentStage", orNull(paymentStage));
    return map;
}

}  // namespace data_module
