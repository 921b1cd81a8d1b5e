/*
 * Builds a tax selection from parameters or JSON and settles on construction what later reads rely
 * on. The constructor sorts the components, then works out completeness and the rate fractions, so
 * the getters only return stored results. Reading JSON ends in that same constructor, and no
 * setter changes the components afterwards, so the stored results stay in step with them.
 * Completeness compares the summed rates with the aggregate rate, then applies the rules of the
 * selection type.
 */
#include "data_module/src/domain/value_object/tax_selection.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/domain/value_object/tax_contract_checks.h"
#include "data_module/src/domain/value_object/tax_selection_map.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace data_module {

namespace {

// Components equal in both keys keep their arrival order, since the sort that uses this is stable.
bool selectionComponentsOrdered(const TaxComponent& a, const TaxComponent& b) {
    if (a.sortNo != b.sortNo) return a.sortNo < b.sortNo;
    return a.taxItemId < b.taxItemId;
}

bool selectionComponentsPass(const TaxSelection& s, std::size_t minimumCount) {
    if (!s.selectionId() || *s.selectionId() <= 0) return false;
    if (s.components().size() < minimumCount) return false;
    std::set<int64_t> ids;
    for (const auto& c : s.components()) {
        // A repeated taxItemId fails the whole selection: insert reports false for an id already
        // in the set.
        if (!ids.insert(c.taxItemId).second) return false;
        if (c.taxItemId <= 0 || c.taxName.empty() || !detail::isPlainTaxRate(c.rate)) return false;
    }
    return true;
}

}  // namespace

TaxSelection::TaxSelection(Params params) : p_(std::move(params)) {
    std::stable_sort(p_.components.begin(), p_.components.end(), selectionComponentsOrdered);
    complete_ = checkedComplete();
    std::vector<std::string_view> rates;
    rates.reserve(p_.components.size());
    for (const auto& c : p_.components) rates.push_back(c.rate);
    // The views point into p_.components and are used up here; the fractions keep parsed numbers,
    // so copying or moving the selection leaves no view behind.
    rates_ = TaxRateFractions(rates);
}

TaxSelection TaxSelection::fromJson(const nlohmann::ordered_json& object) {
    using lenient::member;
    Params p;
    p.contractVersion = lenient::integer(member(object, "contractVersion")).value_or(0);
    p.selectionType = taxSelectionTypeFromValue(member(object, "selectionType"));
    p.selectionId = lenient::integer(member(object, "selectionId"));
    p.selectionName = lenient::optionalText(member(object, "selectionName"));
    p.aggregateRate = lenient::decimal(member(object, "aggregateRate"));
    p.enabledForSelection = lenient::boolean(member(object, "enabledForSelection"));
    // Elements that are not objects are skipped, and anything but an array gives no components.
    if (const auto& components = member(object, "components"); components.is_array())
        for (const auto& element : components)
            if (element.is_object()) p.components.push_back(TaxComponent::fromJson(element));
    return TaxSelection(std::move(p));
}

nlohmann::ordered_json TaxSelection::toJson() const {
    return taxSelectionMap(
        p_.contractVersion,
        p_.selectionType ? nlohmann::ordered_json(std::string(wireValue(*p_.selectionType))) : nullptr,
        p_.selectionId, p_.selectionName ? nlohmann::ordered_json(*p_.selectionName) : nullptr,
        p_.aggregateRate, p_.enabledForSelection, p_.components);
}

bool TaxSelection::checkedComplete() const {
    if (p_.contractVersion != 1 || !p_.selectionType) return false;
    std::vector<std::string_view> rates;
    for (const auto& c : p_.components) rates.push_back(c.rate);
    // Texts are compared, not values, so an aggregate rate that is not in normalised form fails
    // even when it is numerically equal.
    if (detail::summedTaxRateText(rates) != p_.aggregateRate) return false;
    switch (*p_.selectionType) {
        case TaxSelectionType::none:
            return !p_.selectionId && p_.components.empty() && p_.aggregateRate == "0";
        case TaxSelectionType::singleRate:
            // The size test comes first because components[0] may be read only when there is one.
            return p_.selectionId && p_.components.size() == 1 &&
                   p_.components[0].taxItemId == *p_.selectionId && selectionComponentsPass(*this, 1);
        case TaxSelectionType::taxGroup:
            return selectionComponentsPass(*this, 2) && p_.selectionName && !p_.selectionName->empty();
    }
    return false;
}

}  // namespace data_module
