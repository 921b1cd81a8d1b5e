/*
 * Builds the starting state of the wizard and gives any state its text and its hash. The hash
 * walks the field list that the state struct declares, so a new field joins without a change here
 * as long as goodsHashOne has an overload, or std::hash a specialization, for its type. The
 * overloads call one another for nested data and all end in one mixing step that updates a running
 * seed.
 */
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"

#include "core_base/src/bloc/state_text.h"
#include "erp_module/src/goods_wizard/model/goods_create_edit_text.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace erp_module {

namespace {

// The old seed goes into the new one, so order matters: the same two values mixed the other way
// round generally give another hash.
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
    // The size goes in first so that neighbouring lists do not run together: {a}, {b} and {a, b},
    // {} would otherwise mix the same values in the same order.
    goodsHashOne(seed, values.size());
    for (const auto& value : values) goodsHashOne(seed, value);
}

template <class K, class V>
void goodsHashOne(std::size_t& seed, const std::map<K, V>& values) {
    // A map is walked in key order, so equal maps hash alike whatever order their entries were put
    // in.
    goodsHashOne(seed, values.size());
    for (const auto& [key, value] : values) {
        goodsHashOne(seed, key);
        goodsHashOne(seed, value);
    }
}

}  // namespace

std::vector<Immutable<GoodsUnitConversionFormData>> goodsEmptyUnitConversions() {
    // One constant record stands in every row of every call. Sharing it is harmless because rows
    // are replaced and not edited in place.
    static const auto kEmpty = makeImmutable<GoodsUnitConversionFormData>();
    return std::vector<Immutable<GoodsUnitConversionFormData>>(kGoodsUnitConversionRows, kEmpty);
}

GoodsCreateEditState GoodsCreateEditState::initial(std::optional<int64_t> goodsId) {
    GoodsCreateEditState state;
    state.goodsId = goodsId;
    // The row rebuilds dereference the price and inventory forms without a null check, so a state
    // needs real records here from the start.
    state.basicForm = makeImmutable<GoodsBasicFormData>();
    state.hiddenForm = makeImmutable<GoodsHiddenFormData>();
    state.etimsForm = makeImmutable<GoodsEtimsFormData>();
    state.priceForm = makeImmutable<GoodsPriceFormData>();
    state.inventoryForm = makeImmutable<GoodsInventoryFormData>();
    // Made from an empty list of affected keys: no impact yet, rather than a null record.
    state.structureChangeImpact = GoodsStructureChangeImpactData::of({});
    state.unitConversions = goodsEmptyUnitConversions();
    return state;
}

QString GoodsCreateEditState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{[](DataLoadingStatus status) {
                                           return dataLoadingStatusName(
                                               status, core_module::DataLoadingStatusName::withType);
                                       },
                                       [](const auto& value) { return goodsText(value); }});
}

}  // namespace erp_module

// Being noexcept, this ends the program if a field's hash throws.
std::size_t std::hash<erp_module::GoodsCreateEditState>::operator()(
    const erp_module::GoodsCreateEditState& s) const noexcept {
    using erp_module::goodsHashOne;
    std::size_t seed = std::hash<std::string_view>{}("GoodsCreateEditState");
    zq_json_kit::forEachField<erp_module::GoodsCreateEditState>(
        [&](const auto& field) { goodsHashOne(seed, s.*field.member); });
    return seed;
}
