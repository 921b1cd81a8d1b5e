/*
 * Reads and writes the three kinds of promotion part through one shared reader and one shared
 * writer, which take the key of the price as an argument. Reading fills a neutral
 * PromotionPartFields that is then moved into the wanted kind; writing picks the price through a
 * pointer to member. Each kind's price key appears in its reader, its toJson and its
 * writeJsonText, and the three must agree or a written part loses its price when read again.
 */
#include "data_module/src/vo/promotion_part_vo.h"

#include "data_module/src/vo/vo_catch.h"
#include "data_module/src/vo/vo_read_rules.h"
#include "data_module/src/vo/vo_write_rules.h"

namespace data_module {

namespace {

using json::Json;

// The three fields of every promotion part, the price under the part's own key.
struct PromotionPartFields {
    int64_t actId;
    std::string price;
    std::vector<PromotionBundledItem> bundledItems;
};

// Missing keys get fallbacks instead of failing: an empty map gives actId 0, price "0" and no
// items. Writing that part puts those values out, so a reader can no longer tell that the keys
// were absent.
PromotionPartFields readPromotionPart(const Json& map, std::string_view priceKey) {
    using namespace vo_rules;
    VoMap m(map);
    auto items = m.listIfList("bundledItems", [](const Json& element) {
        return PromotionBundledItem::fromJson(requireMap(element, "Map<String, dynamic>"));
    });
    return {m.integerIfIntegerElse0("actId"), m.textIfTextElse(priceKey, "0"),
            items ? std::move(*items) : std::vector<PromotionBundledItem>{}};
}

// Takes the values one by one because the three kinds have no common base and name their price
// field differently.
template <class Out>
void writePromotionPart(int64_t actId, std::string_view priceKey, const std::string& price,
                        const std::vector<PromotionBundledItem>& items, Out& out) {
    out.field("actId", actId);
    out.field(priceKey, price);
    out.parts("bundledItems", items);
}

// PriceField is a pointer to member: with &PromotionGiftVo::giftPrice, part.*price is
// part.giftPrice. The pointer and priceKey are passed separately, and nothing checks that they
// belong together.
template <class Part, class PriceField>
Json promotionPartJson(const Part& part, std::string_view priceKey, PriceField price) {
    vo_rules::TreeOut out(3);
    writePromotionPart(part.actId, priceKey, part.*price, part.bundledItems, out);
    return out.take();
}

template <class Part, class PriceField>
void writePromotionPartText(const Part& part, std::string_view priceKey, PriceField price,
                            zq_json_kit::JsonTextWriter& writer) {
    vo_rules::TextOut out(writer);
    writePromotionPart(part.actId, priceKey, part.*price, part.bundledItems, out);
    // Closes only this part's object; the caller's writer stays open for what follows in the goods
    // line.
    out.close();
}

}  // namespace

namespace vo_rules {

PromotionGiftVo readPromotionGiftVo(const Json& map) {
    auto part = readPromotionPart(map, "giftPrice");
    // The values are matched by position, so they must stay in the order the struct declares its
    // fields: activity, price, items. The same holds for the other two kinds.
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
    // The plain reader may throw on a bad child; a goods line calls it without this wrapper, so
    // the failure reaches the wrapper around the whole line or body.
    return vo_rules::caught(vo_rules::readPromotionGiftVo, map);
}
VoResult<PromotionBundleVo> PromotionBundleVo::fromJson(const Json& map) {
    return vo_rules::caught(vo_rules::readPromotionBundleVo, map);
}
VoResult<PromotionAddOnVo> PromotionAddOnVo::fromJson(const Json& map) {
    return vo_rules::caught(vo_rules::readPromotionAddOnVo, map);
}

Json PromotionGiftVo::toJson() const {
    return promotionPartJson(*this, "giftPrice", &PromotionGiftVo::giftPrice);
}
Json PromotionBundleVo::toJson() const {
    return promotionPartJson(*this, "bundledPrice", &PromotionBundleVo::bundledPrice);
}
Json PromotionAddOnVo::toJson() const {
    return promotionPartJson(*this, "addPrice", &PromotionAddOnVo::addPrice);
}

void PromotionGiftVo::writeJsonText(zq_json_kit::JsonTextWriter& out) const {
    writePromotionPartText(*this, "giftPrice", &PromotionGiftVo::giftPrice, out);
}
void PromotionBundleVo::writeJsonText(zq_json_kit::JsonTextWriter& out) const {
    writePromotionPartText(*this, "bundledPrice", &PromotionBundleVo::bundledPrice, out);
}
void PromotionAddOnVo::writeJsonText(zq_json_kit::JsonTextWriter& out) const {
    writePromotionPartText(*this, "addPrice", &PromotionAddOnVo::addPrice, out);
}

}  // namespace data_module
