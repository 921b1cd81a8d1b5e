/*
 * Reads a payment line from a JSON map and writes it back as a tree or as text. Reading goes
 * through a throwing reader wrapped by caught, which checks for a map first; a field of the wrong
 * kind reads as none instead of failing. Both writers share one field list, so their keys and
 * order cannot drift apart.
 */
#include "data_module/src/vo/settlement_vo.h"

#include "data_module/src/vo/vo_catch.h"
#include "data_module/src/vo/vo_read_rules.h"
#include "data_module/src/vo/vo_write_rules.h"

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

namespace {

// "timeSecStr" comes before "paymentStage", as the server has them.
template <class Out>
void writeSettlement(const SettlementVo& line, Out& out) {
    out.field("id", line.id);
    out.field("orderId", line.orderId);
    out.field("paymentType", line.paymentType);
    out.field("paymentTypeDesc", line.paymentTypeDesc);
    out.field("amount", line.amount);
    out.field("channelType", line.channelType);
    out.field("confirmStatus", line.confirmStatus);
    out.field("timeSecStr", line.timeSecStr);
    out.field("paymentStage", line.paymentStage);
}

}  // namespace

json::Json SettlementVo::toJson() const {
    // Room for the nine keys of writeSettlement; raise it when a key is added there.
    vo_rules::TreeOut out(9);
    writeSettlement(*this, out);
    return out.take();
}

void SettlementVo::writeJsonText(zq_json_kit::JsonTextWriter& writer) const {
    vo_rules::TextOut out(writer);
    writeSettlement(*this, out);
    // TextOut opened the object in its constructor but has no destructor to end it, so without
    // this call the text stays unclosed.
    out.close();
}

}  // namespace data_module
