#include "pos_module/src/manager/points_remote_config.h"

#include "data_module/src/entity/points_config_entity.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace pos_module {

namespace {

// Points required over the amount they pay, cut toward zero; 0 when there is no amount.
int64_t pointsPerDeductUnitOf(const data_module::PointsConfigDeductOrderRule* rule) {
    if (!rule || !rule->deductibleAmount || *rule->deductibleAmount == 0) return 0;
    const double quotient = static_cast<double>(rule->pointsRequired.value_or(0)) / *rule->deductibleAmount;
    if (!std::isfinite(quotient)) return 0;
    const double whole = std::trunc(quotient);
    // a rule that big is a data error; clamp instead of overflowing the conversion
    if (whole >= static_cast<double>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(whole);
}

}  // namespace

PointsRemoteConfig PointsRemoteConfig::fromEntity(
    const std::optional<data_module::PointsConfigEntity>& entity) {
    PointsRemoteConfig config;
    if (!entity) return config;
    const auto* earn = entity->orderRule ? &*entity->orderRule : nullptr;
    const auto* deduct = entity->deductOrderRule ? &*entity->deductOrderRule : nullptr;
    config.pointsEnabled = entity->pointsEnabled.value_or(false);
    config.earnRuleActive = earn && earn->ruleId.has_value();
    // the rule keeps whatever kind the server sent; only a true flag turns the threshold on
    config.pointsThresholdEnabled = earn && earn->pointsThresholdEnabled.json().is_boolean() &&
                                    earn->pointsThresholdEnabled.json().get<bool>();
    config.pointsPerDeductUnit = pointsPerDeductUnitOf(deduct);
    config.amountPerPoint = earn ? earn->amountPerPoint.value_or(0) : 0;
    config.pointsThreshold = earn ? earn->pointsThreshold.value_or(0) : 0;
    config.productProfitMarginRuleEnable = entity->productProfitMarginRuleEnable.value_or(false);
    config.earnRuleId = earn ? earn->ruleId : std::nullopt;
    config.deductRuleId = deduct ? deduct->ruleId : std::nullopt;
    config.hasEarnRule = earn != nullptr;
    config.hasDeductRule = deduct != nullptr;
    return config;
}

}  // namespace pos_module
