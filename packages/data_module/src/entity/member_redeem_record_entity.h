#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// One change of a member's points (earned, spent, given back, adjusted). The member tab binds its
// columns to the written keys "gmtCreate", "bizType", "bizId", "changePoints" and "orderId".
struct MemberRedeemRecordEntity {
    PAVU_ENTITY(MemberRedeemRecordEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(int64_t, memberId) = 0;
    PAVU_FIELD(std::string, memberName) = "";
    PAVU_FIELD(std::string, memberNumber) = "";
    PAVU_FIELD(std::string, memberPhone) = "";
    PAVU_FIELD(Opt<std::string>, bizId);    // the document behind the change
    PAVU_FIELD(std::string, bizType) = "";  // "ORDER", "DEDUCT_ORDER", "POINT_ADJUST" ...; any text kept
    PAVU_FIELD(int64_t, changePoints) = 0;  // negative when points were taken away
    PAVU_FIELD(int64_t, balanceAfter) = 0;
    PAVU_FIELD(int64_t, ruleId) = 0;
    PAVU_FIELD(std::string, gmtCreate) = "";
    PAVU_FIELD(Opt<std::string>, orderId);  // decimal text
};

}  // namespace data_module
