#pragma once

#include "data_module/generated/json/json_field.h"

#include <string>

namespace data_module {

// The points-redemption settings of one product: pointsRequired points stand for
// deductibleAmount of money under rule ruleId. Never written with nulls.
struct RedeemConfigEntity {
    PAVU_ENTITY(RedeemConfigEntity);
    PAVU_FIELD(int64_t, spuId) = 0;
    PAVU_FIELD(int64_t, ruleId) = 0;
    PAVU_FIELD(int64_t, pointsRequired) = 0;
    PAVU_FIELD(std::string, deductibleAmount) = "0";  // decimal text

    // The points a price (decimal text; one that is no number counts as 0) is worth under a
    // setting: price x pointsRequired / deductibleAmount in exact decimals (a quotient that does
    // not end is cut at 36 places, a zero amount gives 0), rounded half away from zero. 0 without
    // a setting.
    static int64_t pointsFor(const std::string& price, const Opt<RedeemConfigEntity>& config);
};

}  // namespace data_module
