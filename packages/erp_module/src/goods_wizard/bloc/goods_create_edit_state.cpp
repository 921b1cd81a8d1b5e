#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"

#include "erp_module/src/goods_wizard/model/goods_create_edit_text.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace erp_module {

namespace {

void goodsHashMix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <class T>
void goodsHashOne(std::size_t& seed, const T& value) {
    if constexpr (std::is_enum_v<T>) {
        goodsHashMix(seed, std::hash<int>{}(static_cast<int>(value)));
    } else {
        goodsHashMix(seed, std::hash<T>{}(value));
    }
}

void goodsHashOne(std::size_t& seed, const CustomFieldEntity& field) {
    goodsHashOne(seed, field.field);
    goodsHashOne(seed, field.fieldName);
    goodsHashOne(seed, field.fieldType);
    goodsHashOne(seed, field.fieldMatch);
    goodsHashOne(seed, field.isRequired);
}

void goodsHashOne(std::size_t& seed, const GoodsSpecificationValueFormData& value) {
    goodsHashOne(seed, value.id);
    goodsHashOne(seed, value.name);
}

void goodsHashOne(std::size_t& seed, const GoodsSpecificationDimensionFormData& dimension) {
    goodsHashOne(seed, dimension.id);
    goodsHashOne(seed, dimension.name);
    for (const auto& value : dimension.values) goodsHashOne(seed, value);
}

template <class T>
void goodsHashOne(std::size_t& seed, const std::vector<T>& values) {
    goodsHashOne(seed, values.size());
    for (const auto& value : values) goodsHashOne(seed, value);
}

template <class K, class V>
void goodsHashOne(std::size_t& seed, const std::map<K, V>& values) {
    goodsHashOne(seed, values.size());
    for (const auto& [key, value] : values) {
        goodsHashOne(seed, key);
        goodsHashOne(seed, value);
    }
}

}  // namespace

std::vector<Immutable<GoodsUnitConversionFormData>> goodsEmptyUnitConversions() {
    static const auto kEmpty = makeImmutable<GoodsUnitConversionFormData>();
    return std::vector<Immutable<GoodsUnitConversionFormData>>(kGoodsUnitConversionRows, kEmpty);
}

GoodsCreateEditState GoodsCreateEditState::initial(std::optional<int64_t> goodsId) {
    GoodsCreateEditState state;
    state.goodsId = goodsId;
    state.basicForm = makeImmutable<GoodsBasicFormData>();
    state.hiddenForm = makeImmutable<GoodsHiddenFormData>();
    state.etimsForm = makeImmutable<GoodsEtimsFormData>();
    state.priceForm = makeImmutable<GoodsPriceFormData>();
    state.inventoryForm = makeImmutable<GoodsInventoryFormData>();
    state.structureChangeImpact = GoodsStructureChangeImpactData::of({});
    state.unitConversions = goodsEmptyUnitConversions();
    return state;
}

QString GoodsCreateEditState::toString() const {
    return goodsRecordText(
        "GoodsCreateEditState",
        {QStringLiteral("pageStatus: ") +
             dataLoadingStatusName(pageStatus, core_module::DataLoadingStatusName::withType),
         goodsTextField("currentStep", currentStep),
         goodsTextField("currentTab", currentTab),
         goodsTextField("goodsId", goodsId),
         goodsTextField("basicForm", basicForm),
         goodsTextField("hiddenForm", hiddenForm),
         goodsTextField("etimsForm", etimsForm),
         goodsTextField("priceForm", priceForm),
         goodsTextField("inventoryForm", inventoryForm),
         goodsTextField("categoryOptions", categoryOptions),
         goodsTextField("brandOptions", brandOptions),
         goodsTextField("unitOptions", unitOptions),
         goodsTextField("priceLevelOptions", priceLevelOptions),
         goodsTextField("customFields", customFields),
         goodsTextField("customFieldValueMap", customFieldValueMap),
         goodsTextField("availableSpecificationDimensions", availableSpecificationDimensions),
         goodsTextField("specificationDimensions", specificationDimensions),
         goodsTextField("specificationSkus", specificationSkus),
         goodsTextField("structureChangeImpact", structureChangeImpact),
         goodsTextField("unitConversions", unitConversions),
         goodsTextField("showEtims", showEtims),
         goodsTextField("enableMultiUnits", enableMultiUnits),
         goodsTextField("enableMultiSpecification", enableMultiSpecification),
         goodsTextField("enableSerialNumberManagement", enableSerialNumberManagement),
         goodsTextField("markAsGift", markAsGift),
         goodsTextField("isGeneratingSku", isGeneratingSku),
         goodsTextField("isDirty", isDirty)});
}

}  // namespace erp_module

std::size_t std::hash<erp_module::GoodsCreateEditState>::operator()(
    const erp_module::GoodsCreateEditState& s) const noexcept {
    using erp_module::goodsHashOne;
    std::size_t seed = std::hash<std::string_view>{}("GoodsCreateEditState");
    goodsHashOne(seed, s.pageStatus);
    goodsHashOne(seed, s.currentStep);
    goodsHashOne(seed, s.currentTab);
    goodsHashOne(seed, s.goodsId);
    goodsHashOne(seed, s.basicForm);
    goodsHashOne(seed, s.hiddenForm);
    goodsHashOne(seed, s.etimsForm);
    goodsHashOne(seed, s.priceForm);
    goodsHashOne(seed, s.inventoryForm);
    goodsHashOne(seed, s.categoryOptions);
    goodsHashOne(seed, s.brandOptions);
    goodsHashOne(seed, s.unitOptions);
    goodsHashOne(seed, s.priceLevelOptions);
    goodsHashOne(seed, s.customFields);
    goodsHashOne(seed, s.customFieldValueMap);
    goodsHashOne(seed, s.availableSpecificationDimensions);
    goodsHashOne(seed, s.specificationDimensions);
    goodsHashOne(seed, s.specificationSkus);
    goodsHashOne(seed, s.structureChangeImpact);
    goodsHashOne(seed, s.unitConversions);
    goodsHashOne(seed, s.showEtims);
    goodsHashOne(seed, s.enableMultiUnits);
    goodsHashOne(seed, s.enableMultiSpecification);
    goodsHashOne(seed, s.enableSerialNumberManagement);
    goodsHashOne(seed, s.markAsGift);
    goodsHashOne(seed, s.isGeneratingSku);
    goodsHashOne(seed, s.isDirty);
    return seed;
}
