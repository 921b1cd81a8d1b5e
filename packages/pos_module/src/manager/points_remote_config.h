#pragma once

#include <cstdint>
#include <optional>

namespace data_module {
struct PointsConfigEntity;
}

namespace pos_module {

// The store's points configuration as the settlement reads it: earning points on a sale and
// paying with points.
struct PointsRemoteConfig {
    bool pointsEnabled = false;
    bool earnRuleActive = false;  // the earning rule is there and has an id
    bool pointsThresholdEnabled = false;
    int64_t pointsPerDeductUnit = 0;  // points that pay one unit of money
    double amountPerPoint = 0;
    double pointsThreshold = 0;
    bool productProfitMarginRuleEnable = false;
    std::optional<int64_t> earnRuleId;
    std::optional<int64_t> deductRuleId;
    bool hasEarnRule = false;
    bool hasDeductRule = false;

    // None (a success without "info") gives the default: every flag off, numbers 0, no rule ids.
    static PointsRemoteConfig fromEntity(const std::optional<data_module::PointsConfigEntity>& entity);

    bool operator==(const PointsRemoteConfig&) const = default;
};

}  // namespace pos_module
