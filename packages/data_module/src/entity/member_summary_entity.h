#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/points_rule_fields.h"

namespace data_module {

// The points rule for newly created members. Only "pointsValue" is read by the POS; the fields
// of any JSON kind are kept as sent.
struct MemberCreatePointRuleEntity {
    PAVU_ENTITY(MemberCreatePointRuleEntity);
    PAVU_POINTS_RULE_FIELDS;
    PAVU_FIELD(Opt<int64_t>, pointsValue);  // points a new member earns
    PAVU_FIELD(JsonValue, pointsThresholdEnabled);
    PAVU_FIELD(JsonValue, pointsThreshold);
    PAVU_FIELD(JsonValue, amountPerPoint);
    PAVU_FIELD(JsonValue, returnDeductionType);
    PAVU_FIELD(Opt<int64_t>, pointsRequired);
    PAVU_FIELD(Opt<int64_t>, deductibleAmount);
    PAVU_FIELD(JsonValue, description);
};

// The totals of a member's unpaid sales; amounts are decimal text.
struct MemberBalanceDueSummaryEntity {
    PAVU_ENTITY(MemberBalanceDueSummaryEntity);
    PAVU_FIELD(int64_t, memberId) = 0;
    PAVU_FIELD(Opt<std::string>, customerName);
    PAVU_FIELD(Opt<std::string>, customerPhone);
    PAVU_FIELD(Opt<std::string>, totalAmount);
    PAVU_FIELD(Opt<std::string>, totalAmountPaid);
    PAVU_FIELD(Opt<std::string>, totalBalanceDue);
};

// A member's actual sale amount (decimal text). Both fields always hold a value.
struct MemberAmountEntity {
    PAVU_ENTITY(MemberAmountEntity);
    PAVU_FIELD(int64_t, customerId) = 0;
    PAVU_FIELD(std::string, actual) = "";
};

}  // namespace data_module
