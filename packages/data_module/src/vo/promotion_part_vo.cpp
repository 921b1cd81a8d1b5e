#include "data_module/src/vo/promotion_part_vo.h"

#include "data_module/src/vo/vo_catch.h"
#include "data_module/src/vo/vo_read_rules.h"

namespace data_module {

namespace {

using json::Json;

// The three fields of every promotion part, the price under the part's own key.
struct PromotionPartFields {
    int64_t actId;
    std::string price;
    std::vector<PromotionBundledItem> bundledItems;
};

PromotionPartFields readPromotionPart(const Json& map, std::string_view priceKey) {
    using namespace vo_rules;
    VoMap m(map);
    auto items = m.listIfList("bundledItems", [](const Json& element) {
        return PromotionBundledItem::fromJson(requireMap(element, "Map<String, dynamic>"));
    });
    return {m.integerIfIntegerElse0("actId"), m.textIfTextElse(priceKey, "0"),
            items ? std::move(*items) : std::vector<PromotionBundledItem>{}};
}

Json writePromotionPart(int64_t actId, std::string_view priceKey, const std::string& price,
                        const std::vector<PromotionBundledItem>& items) {
    using vo_rules::put;
    Json map = Json::object();
    put(map, "actId", actId);
    put(map, priceKey, price);
    Json list = Json::array();
    for (const auto& item : items) list.push_back(item.toJson());
    put(map, "bundledItems", std::move(list));
    return map;
}

}  // namespace

namespace vo_rules {

PromotionGiftVo readPromotionGiftVo(const Json& map) {
    auto part = readPromotionPart(map, "giftPrice");
    return {part.actId, std::move(part.price), std::move(part.bundledItems)};
}

PromotionBundleVo readPromotionBundleVo(const Json& map) {
    auto part = readPromotionPart(map, "bundledPrice");
    return {part.actId, std::move(part.price), std::move(part.bundledItems)};
}

PromotionAddOnVo readPromotionAddOnVo(const Json& map) {
    auto part = readPromotionPart(map, "addPrice");
    return {part.actId, std::move(part.price), std::move(part.bundledItems)};
}

}  // namespace vo_rules

VoResult<PromotionGiftVo> PromotionGiftVo::fromJson(const Json& map) {
    return vo_rules::caught(vo_rules::readPromotionGiftVo, map);
}
VoResult<PromotionBundleVo> PromotionBundleVo::fromJson(const Json& map) {
    return vo_rules::caught(vo_rules::readPromotionBundleVo, map);
}
VoResult<PromotionAddOnVo> PromotionAddOnVo::fromJson(const Json& map) {
    return vo_rules::caught(vo_rules::readPromotionAddOnVo, map);
}

Json PromotionGiftVo::toJson() const {
    return writePromotionPart(actId, "giftPrice", giftPrice, bundledItems);
}
Json PromotionBundleVo::toJson() const {
    return writePromotionPart(actId, "bundledPrice", bundledPrice, bundledItems);
}
Json PromotionAddOnVo::toJson() const {
    return writePromotionPart(actId, "addPrice", addPrice, bundledItems);
}

}  // namespace data_module
