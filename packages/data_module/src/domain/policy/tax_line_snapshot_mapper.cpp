/*
 * Joins a line's cached tax selection with its computed tax amounts and writes the result to an
 * order line or a promotion child. Both entry points take the same path: do nothing without tax
 * fields, refuse an incomplete selection, build a payload, then write it. The payload stands
 * between checking and writing, so a refused line leaves its target unchanged. Refusals are thrown
 * inside and handed back as a result by catchPricingFailure.
 */
#include "data_module/src/domain/policy/tax_line_snapshot_mapper.h"

#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"
#include "data_module/src/entity/promotion_entity.h"
#include "data_module/src/vo/pos_info_vo.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace data_module {

namespace {

// Holds its own copies of all values, so that nothing in it depends on the source item once
// writing starts.
struct TaxSavePayload {
    int64_t contractVersion = 0;
    std::string selectionType;
    std::optional<int64_t> selectionId;
    std::optional<std::string> selectionName;
    std::string aggregateRate;
    std::vector<TaxComponentAmount> componentAmounts;
};

// The line's own component amounts, else those of its snapshot (read through their JSON so that a
// rate stored as "taxRate" survives), else none.
std::vector<TaxComponentAmount> computedComponentAmounts(const SkuVoItem& computed) {
    if (!computed.taxComponents.empty()) return computed.taxComponents;
    std::vector<TaxComponentAmount> amounts;
    if (!computed.taxSnapshot) return amounts;
    for (const auto& item : computed.taxSnapshot->items)
        amounts.push_back(TaxComponentAmount::fromJson(item.toJson()));
    return amounts;
}

// Compares what identifies a component, its rate and its position, but not the computed amount,
// which the frozen selection is not asked for.
bool sameFrozenComponent(const TaxComponentAmount& amount, const TaxComponent& component) {
    return amount.taxItemId == component.taxItemId && amount.taxName == component.taxName &&
           amount.rate == component.rate && amount.sortNo == component.sortNo &&
           amount.externalTaxCode == component.externalTaxCode;
}

TaxSavePayload buildTaxSavePayload(int64_t contractVersion, const SkuVoItem& computed,
                                   const TaxSelection& selection) {
    std::vector<TaxComponentAmount> amounts = computedComponentAmounts(computed);
    const auto& components = selection.components();
    // The size test must come first, because std::equal reads as many components as there are
    // amounts and would run past the end of a shorter list. Order counts too: amounts for B, A do
    // not fit components A, B and are refused.
    if (amounts.size() != components.size() ||
        !std::equal(amounts.begin(), amounts.end(), components.begin(), sameFrozenComponent))
        throw PricingFailure::taxContractSyncRequired(
            "V1 tax submission requires a calculated amount for every frozen component.");
    // The selection type is dereferenced unchecked, so callers must have confirmed that the
    // selection is complete.
    return {contractVersion,           std::string(wireValue(*selection.selectionType())),
            selection.selectionId(),   selection.selectionName(),
            selection.aggregateRate(), std::move(amounts)};
}

// Works for any type with these six fields, here PosInfoVo and PromotionBundledItem. All six are
// assigned, so no value of an earlier selection remains beside the new ones.
template <class Line>
void writeTaxSavePayload(TaxSavePayload payload, Line& target) {
    target.taxContractVersion = payload.contractVersion;
    target.taxSelectionType = std::move(payload.selectionType);
    target.taxSelectionId = payload.selectionId;
    target.taxSelectionName = std::move(payload.selectionName);
    target.taxAggregateRate = std::move(payload.aggregateRate);
    target.taxComponents = std::move(payload.componentAmounts);
}

}  // namespace

PricingResult<PricingDone> TaxLineSnapshotMapper::applyToSkuLine(const SkuVoItem& computed,
                                                                 const SkuItem& line, PosInfoVo& orderLine) {
    return catchPricingFailure([&] {
        // There are three outcomes: no tax field at all is a success that writes nothing, some but
        // not all of the needed data is refused, and a complete selection goes on. The
        // dereferences below rely on the second check.
        if (!line.hasTaxContractField()) return PricingDone{};
        if (!line.hasCompleteTaxSelection())
            throw PricingFailure::taxContractSyncRequired(
                "Offline tax selection is incomplete. Sync goods.meta before submitting this line.");
        writeTaxSavePayload(buildTaxSavePayload(*line.taxContractVersion, computed, *line.taxSelection),
                            orderLine);
        return PricingDone{};
    });
}

// Handles one child per call. The caller must pass the computed item that belongs to this source,
// as only the tax components are compared, not the ids of the two items.
PricingResult<PricingDone> TaxLineSnapshotMapper::applyToPromotionChild(const SkuVoItem& computedChild,
                                                                        const PromotionBundledItem& source,
                                                                        PromotionBundledItem& target) {
    return catchPricingFailure([&] {
        if (!hasTaxContractField(source)) return PricingDone{};
        if (!hasCompleteTaxSelection(source))
            throw PricingFailure::taxContractSyncRequired(
                "Promotion child requires its complete cached V1 tax selection.");
        // built before writing: source and target may be the same item
        TaxSavePayload payload =
            buildTaxSavePayload(*source.taxContractVersion, computedChild, *source.taxSelection);
        // Every string and list moves out of the payload, so the write is correct even when it
        // replaces the fields the payload was built from.
        writeTaxSavePayload(std::move(payload), target);
        return PricingDone{};
    });
}

}  // namespace data_module
