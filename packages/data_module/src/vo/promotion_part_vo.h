#pragma once

// The promotion part of a goods line: an activity, its price and the child lines. The three kinds
// have the same shape and differ in the key of the price.

#include "data_module/src/entity/promotion_entity.h"
#include "data_module/src/vo/vo_read_error.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace zq_json_kit {
class JsonTextWriter;
}  // namespace zq_json_kit

namespace data_module {

struct PromotionGiftVo {
    int64_t actId;
    std::string giftPrice;
    std::vector<PromotionBundledItem> bundledItems;

    // Fails only on a child that is no map.
    static VoResult<PromotionGiftVo> fromJson(const nlohmann::ordered_json& map);
    // "actId", "giftPrice", "bundledItems"
    nlohmann::ordered_json toJson() const;
    void writeJsonText(zq_json_kit::JsonTextWriter& out) const;
    bool operator==(const PromotionGiftVo&) const = default;
};

struct PromotionBundleVo {
    int64_t actId;
    std::string bundledPrice;
    std::vector<PromotionBundledItem> bundledItems;

    static VoResult<PromotionBundleVo> fromJson(const nlohmann::ordered_json& map);
    // "actId", "bundledPrice", "bundledItems"
    nlohmann::ordered_json toJson() const;
    void writeJsonText(zq_json_kit::JsonTextWriter& out) const;
    bool operator==(const PromotionBundleVo&) const = default;
};

struct PromotionAddOnVo {
    int64_t actId;
    std::string addPrice;
    std::vector<PromotionBundledItem> bundledItems;

    static VoResult<PromotionAddOnVo> fromJson(const nlohmann::ordered_json& map);
    // "actId", "addPrice", "bundledItems"
    nlohmann::ordered_json toJson() const;
    void writeJsonText(zq_json_kit::JsonTextWriter& out) const;
    bool operator==(const PromotionAddOnVo&) const = default;
};

namespace vo_rules {
// The readers for a goods line's reader: a child that is no map throws json::JsonTypeError.
PromotionGiftVo readPromotionGiftVo(const nlohmann::ordered_json& map);
PromotionBundleVo readPromotionBundleVo(const nlohmann::ordered_json& map);
PromotionAddOnVo readPromotionAddOnVo(const nlohmann::ordered_json& map);
}  // namespace vo_rules

}  // namespace data_module
