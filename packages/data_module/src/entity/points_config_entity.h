#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/points_rule_fields.h"

namespace data_module {

// One member-points rule: how orders earn points, or how points pay for an order.
struct PointsConfigDeductOrderRule {
    PAVU_ENTITY(PointsConfigDeductOrderRule);
    PAVU_POINTS_RULE_FIELDS;
    PAVU_FIELD(JsonValue, pointsValue);
    // kept as sent (a flag, the text "true" or a number): readers check the kind themselves
    PAVU_FIELD(JsonValue, pointsThresholdEnabled);
    PAVU_FIELD(Opt<double>, pointsThreshold);
    PAVU_FIELD(Opt<double>, amountPerPoint);
    PAVU_FIELD(Opt<int64_t>, returnDeductionType);  // 1: a refund gives back the points that paid
    PAVU_FIELD(Opt<int64_t>, pointsRequired);
    PAVU_FIELD(Opt<double>, deductibleAmount);
};

// The company's member-points configuration.
struct PointsConfigEntity {
    PAVU_ENTITY(PointsConfigEntity);
    PAVU_FIELD(Opt<bool>, pointsEnabled);
    PAVU_FIELD(Opt<bool>, productProfitMarginRuleEnable);
    PAVU_FIELD(Opt<PointsConfigDeductOrderRule>, orderRule);        // the earning rule
    PAVU_FIELD(Opt<PointsConfigDeductOrderRule>, deductOrderRule);  // the deduction rule
};

}  // namespace data_module
