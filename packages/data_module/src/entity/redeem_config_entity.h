#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// The points-redemption settings of one product: pointsRequired points stand for
// deductibleAmount of money under rule ruleId. Never written with nulls.
struct RedeemConfigEntity {
    PAVU_ENTITY(RedeemConfigEntity);
    PAVU_FIELD(int64_t, spuId) = 0;
    PAVU_FIELD(int64_t, ruleId) = 0;
    PAVU_FIELD(int64_t, pointsRequired) = 0;
    PAVU_FIELD(std::string, deductibleAmount) = "0";  // decimal text
};

}  // namespace data_module
