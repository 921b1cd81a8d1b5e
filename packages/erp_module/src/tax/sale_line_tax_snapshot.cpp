/*
 * Reads, writes and checks the tax data stored with a document line, and turns it back into a
 * selection. fromJson runs the reader inside catchPricingFailure, so that what orThrow throws
 * comes back as a failed result. Reading and judging are separate steps: an incomplete snapshot
 * still loads, and isComplete tells whether it can be used. toSelection does not make that check
 * itself, so a caller that depends on it has to ask first.
 */
#include "erp_module/src/tax/sale_line_tax_snapshot.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "erp_module/src/tax/sale_tax_reading.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

SaleLineTaxSnapshot readSaleLineTaxSnapshot(const nlohmann::ordered_json& outer) {
    using data_module::lenient::member;
    const auto& inner = member(outer, "snapshot");
    const auto& object = inner.is_object() ? inner : outer;
    SaleLineTaxSnapshot s;
    const auto& outerItems = member(outer, "items");
    // An empty outer array is not null, so it wins and leaves the snapshot without items even when
    // the inner object has some.
    const auto& items = outerItems.is_null() ? member(object, "items") : outerItems;
    if (items.is_array())
        for (const auto& element : items)
            if (element.is_object()) s.items.push_back(SaleTaxAmountItem::fromJson(element));
    // An unknown type leaves the function here by a throw, so no half-filled snapshot reaches the
    // caller.
    s.selectionType = data_module::orThrow(
        parseSaleTaxSelectionType(detail::saleTaxValue(object, "selectionType", "taxSelectionType")));
    s.selectionId = saleTaxParseInt(detail::saleTaxValue(object, "selectionId", "taxSelectionId"));
    s.selectionName =
        detail::saleTaxText(detail::saleTaxValue(object, "selectionName", "taxSelectionName"), "");
    s.aggregateRate =
        detail::saleTaxText(detail::saleTaxValue(object, "aggregateRate", "taxAggregateRate"), "0");
    return s;
}

}  // namespace

data_module::PricingResult<SaleLineTaxSnapshot> SaleLineTaxSnapshot::fromJson(
    const nlohmann::ordered_json& object) {
    return data_module::catchPricingFailure([&] { return readSaleLineTaxSnapshot(object); });
}

nlohmann::ordered_json SaleLineTaxSnapshot::toJson() const {
    // A missing external code is written as null rather than left out, so every item carries the
    // same keys in the same order.
    auto items = nlohmann::ordered_json::array();
    for (const auto& item : this->items)
        items.push_back(
            {{"taxItemId", item.taxItemId},
             {"taxName", item.taxName},
             {"taxRate", item.taxRate},
             {"sortNo", item.sortNo},
             {"externalTaxCode", item.externalTaxCode ? nlohmann::ordered_json(*item.externalTaxCode)
                                                      : nlohmann::ordered_json()},
             {"taxableAmount", item.taxableAmount},
             {"taxAmount", item.taxAmount}});
    return {{"selectionType", std::string(wireValue(selectionType))},
            {"selectionId", selectionId ? nlohmann::ordered_json(*selectionId) : nlohmann::ordered_json()},
            {"selectionName", selectionName},
            {"aggregateRate", aggregateRate},
            {"items", std::move(items)}};
}

bool SaleLineTaxSnapshot::isComplete() const {
    // Without a tax, the id and the name are not looked at; leftover items alone make the snapshot
    // incomplete.
    if (selectionType == SaleTaxSelectionType::none) return items.empty();
    if (!selectionId || detail::isBlankSaleTaxText(selectionName)) return false;
    // A group must have at least two items: one item is enough for a single rate but fails a
    // group.
    const std::size_t minimumCount = selectionType == SaleTaxSelectionType::taxGroup ? 2 : 1;
    if (items.size() < minimumCount) return false;
    for (const auto& item : items)
        if (!detail::passesSaleTaxComponentRule(item.taxItemId, item.taxName, item.taxRate)) return false;
    return true;
}

SaleTaxSelection SaleLineTaxSnapshot::toSelection() const {
    // The version is fixed at 1 because SaleTaxSelection::isComplete accepts no other for a taxed
    // selection. That check is stricter than the one here: items at 5 and 3 with a saved aggregate
    // of 9 can pass here, while their sum of 8 fails there.
    SaleTaxSelection::Params p{
        .contractVersion = 1,
        .selectionType = selectionType,
        .selectionId = selectionId,
        .selectionName = selectionName,
        .aggregateRate = aggregateRate,
        .enabledForSelection = true,
    };
    // The taxable and tax amounts stay behind, since a component describes the tax and not what it
    // came to on this line.
    for (const auto& item : items)
        p.components.push_back({.taxItemId = item.taxItemId,
                                .taxName = item.taxName,
                                .rate = item.taxRate,
                                .sortNo = item.sortNo,
                                .externalTaxCode = item.externalTaxCode});
    return SaleTaxSelection(std::move(p));
}

}  // namespace erp_module
