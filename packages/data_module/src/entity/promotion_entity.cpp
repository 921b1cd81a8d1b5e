#include "data_module/src/entity/promotion_entity.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/entity/own_read_steps.h"
#include "zq_json_kit/src/json_text_writer.h"

namespace data_module {

PAVU_DEFINE_ENTITY(PromotionAttachItem)
PAVU_DEFINE_ENTITY(PromotionPriceDropItem)
PAVU_DEFINE_ENTITY(PromotionPriceDropEntity)
PAVU_DEFINE_ENTITY(PromotionEntity)

namespace {

using json::Json;

// The keys the bundled item's tax steps read; the generic read leaves them alone.
constexpr std::string_view kBundledItemTaxKeys[] = {
    "taxContractVersion", "taxSelectionType", "taxSelectionId", "taxSelectionName",
    "taxAggregateRate",   "taxComponents",    "taxSnapshot",    "taxSelection",
};

// Any value but null as its text, untrimmed: the selection is carried as the server wrote it.
Opt<std::string> bundledItemText(const Json* value) {
    return value ? Opt<std::string>(json::textForm(*value)) : std::nullopt;
}

Opt<List<TaxComponentAmount>> bundledItemComponents(const Json* value) {
    if (!value || !value->is_array()) return std::nullopt;
    List<TaxComponentAmount> components;
    for (const auto& element : *value)
        if (element.is_object()) components.push_back(TaxComponentAmount::fromJson(element));
    return components;
}

}  // namespace

PromotionBundledItem PromotionBundledItem::fromJson(const Json& map) {
    using detail::presentValue;
    using detail::truncatedNumber;
    auto item = detail::readEntityExcept<PromotionBundledItem>(map, kBundledItemTaxKeys);

    const Json* value = presentValue(map, "taxContractVersion");
    item.taxContractVersion = value ? truncatedNumber(*value) : std::nullopt;
    item.taxSelectionType = bundledItemText(presentValue(map, "taxSelectionType"));
    value = presentValue(map, "taxSelectionId");
    item.taxSelectionId = value ? truncatedNumber(*value) : std::nullopt;
    item.taxSelectionName = bundledItemText(presentValue(map, "taxSelectionName"));
    value = presentValue(map, "taxAggregateRate");
    item.taxAggregateRate = value ? Opt<std::string>(lenient::decimal(*value)) : std::nullopt;
    item.taxComponents = bundledItemComponents(presentValue(map, "taxComponents"));
    value = presentValue(map, "taxSnapshot");
    item.taxSnapshot =
        value && value->is_object() ? Opt<TaxSnapshot>(TaxSnapshot::fromJson(*value)) : std::nullopt;
    value = presentValue(map, "taxSelection");
    item.taxSelection =
        value && value->is_object() ? Opt<TaxSelection>(TaxSelection::fromJson(*value)) : std::nullopt;
    return item;
}

// A list when present and not null; any other value, or an item that does not read, fails the
// offer as a generic list field would.
void PromotionAttachItem::afterRead(PromotionAttachItem& item, const Json& map) {
    const Json* items = detail::presentValue(map, "bundledItems");
    if (items) item.bundledItems = json::codec::readList<PromotionBundledItem>(jsonConvert(), *items);
}

void PromotionAttachItem::afterWrite(Json& map) const {
    Json items = Json::array();
    for (const auto& item : bundledItems) items.push_back(item.toJson());
    map["bundledItems"] = std::move(items);
}

Json PromotionBundledItem::toJson() const {
    return json::codec::writeEntity(*this);
}

// The loose selection fields are written by the generic pass; the value objects follow them.
void PromotionBundledItem::afterWrite(Json& map) const {
    if (taxComponents) {
        Json list = Json::array();
        for (const auto& component : *taxComponents) list.push_back(component.toJson());
        map["taxComponents"] = std::move(list);
    }
    if (taxSnapshot) map["taxSnapshot"] = taxSnapshot->toJson();
}

// The same two keys for the text walk.
void PromotionBundledItem::afterWriteText(zq_json_kit::JsonTextWriter& out) const {
    if (taxComponents) {
        out.ownKey("taxComponents");
        out.beginArray();
        for (const auto& component : *taxComponents) component.writeJsonText(out);
        out.endArray();
    }
    if (taxSnapshot) {
        out.ownKey("taxSnapshot");
        out.value(taxSnapshot->toJson());
    }
}

}  // namespace data_module
