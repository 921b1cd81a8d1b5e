#pragma once

#include "data_module/src/vo/vo_read_error.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace zq_json_kit {
class JsonTextWriter;
}  // namespace zq_json_kit

namespace data_module {

struct OrderDetailSettlementList;

// A payment line of a local order body.
struct SettlementVo {
    std::optional<int64_t> id;
    std::optional<int64_t> orderId;
    std::optional<int64_t> paymentType;  // the store payment method's type
    std::optional<std::string> paymentTypeDesc;
    std::optional<std::string> amount;  // decimal text
    std::optional<int64_t> channelType;
    std::optional<int64_t> confirmStatus;
    std::optional<int64_t> paymentStage;
    std::optional<std::string> timeSecStr;

    // Fails only when the value is no map.
    static VoResult<SettlementVo> fromJson(const nlohmann::ordered_json& map);
    // All nine keys, null for none; "timeSecStr" before "paymentStage".
    nlohmann::ordered_json toJson() const;
    void writeJsonText(zq_json_kit::JsonTextWriter& out) const;
    // A payment line of a server order detail: its type, description, amount, time and stage.
    static SettlementVo fromOrderSettlement(const OrderDetailSettlementList& payment);
    bool operator==(const SettlementVo&) const = default;
};

namespace vo_rules {
SettlementVo readSettlementVo(const nlohmann::ordered_json& map);
}  // namespace vo_rules

}  // namespace data_module
