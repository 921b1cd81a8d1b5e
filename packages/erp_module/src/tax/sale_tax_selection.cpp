/*
 * Reads a tax selection from server JSON, decides whether it can be used for computing, and gives
 * its JSON and label forms. fromJson wraps the throwing reader in catchPricingFailure, so an
 * unknown type becomes a failed result. Other gaps do not stop the reading; they are filled with
 * defaults that isComplete then judges with the two helpers for the components.
 */
#include "erp_module/src/tax/sale_tax_selection.h"

#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/domain/value_object/tax_selection_map.h"
#include "erp_module/src/tax/sale_tax_reading.h"
#include "erp_module/src/text/decimal_rate_text.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <set>

namespace erp_module {

namespace {

using data_module::orThrow;

SaleTaxSelection readSaleTaxSelection(const nlohmann::ordered_json& outer) {
    const auto& nested = data_module::lenient::member(outer, "taxSelection");
    // A "taxSelection" that is absent or not an object leaves the outer object as the source.
    const auto& object = nested.is_object() ? nested : outer;
    SaleTaxSelection::Params p;
    if (const auto& components = data_module::lenient::member(object, "components"); components.is_array())
        for (const auto& element : components)
            if (element.is_object()) p.components.push_back(SaleTaxComponent::fromJson(element));
    // A missing version becomes 0, which isComplete rejects for a taxed selection.
    p.contractVersion =
        saleTaxParseInt(detail::saleTaxValue(object, "contractVersion", "taxContractVersion")).value_or(0);
    p.selectionType =
        orThrow(parseSaleTaxSelectionType(detail::saleTaxValue(object, "selectionType", "taxSelectionType")));
    p.selectionId = saleTaxParseInt(detail::saleTaxValue(object, "selectionId", "taxSelectionId"));
    p.selectionName =
        detail::saleTaxText(detail::saleTaxValue(object, "selectionName", "taxSelectionName"), "");
    // The rate is made canonical, unlike the snapshot's, which keeps the text as sent.
    p.aggregateRate =
        detail::saleTaxCanonicalDecimal(detail::saleTaxValue(object, "aggregateRate", "taxAggregateRate"));
    // only an explicit false turns a selectable tax off; the text "false" does not
    const auto& enabled = data_module::lenient::member(object, "enabledForSelection");
    p.enabledForSelection = !(enabled.is_boolean() && !enabled.get<bool>());
    return SaleTaxSelection(std::move(p));
}

bool selectionComponentsPass(const std::vector<SaleTaxComponent>& components, std::size_t minimumCount) {
    if (components.size() < minimumCount) return false;
    std::set<int64_t> ids;
    for (const auto& c : components) {
        if (!detail::passesSaleTaxComponentRule(c.taxItemId, c.taxName, c.rate)) return false;
        // insert reports false for an id already in the set, so a tax listed twice fails the
        // selection instead of being counted twice.
        if (!ids.insert(c.taxItemId).second) return false;
    }
    return true;
}

bool componentRatesMakeAggregate(const std::vector<SaleTaxComponent>& components,
                                 const std::string& aggregate) {
    // The sum starts at zero and must equal the aggregate exactly: rates 9 and 7 match an
    // aggregate of 16 but not 17. A text that is no decimal counts as 0 on either side.
    core_module::Decimal sum;
    for (const auto& c : components) sum = sum + core_module::parseDecimalOrZero(c.rate);
    return core_module::compare(sum, core_module::parseDecimalOrZero(aggregate)) == 0;
}

}  // namespace

std::optional<int64_t> saleTaxParseInt(const nlohmann::ordered_json& value) {
    return data_module::lenient::integer(value);
}

data_module::PricingResult<SaleTaxSelection> SaleTaxSelection::fromJson(
    const nlohmann::ordered_json& object) {
    return data_module::catchPricingFailure([&] { return readSaleTaxSelection(object); });
}

std::string SaleTaxSelection::label() const {
    if (detail::isBlankSaleTaxText(p_.selectionName)) return "";
    // The rate is normalised again because a selection built from Params may hold it as sent, as
    // one from SaleLineTaxSnapshot::toSelection does.
    return p_.selectionName + " (" + decimalRateText(p_.aggregateRate) + "%)";
}

nlohmann::ordered_json SaleTaxSelection::toJson() const {
    return data_module::taxSelectionMap(p_.contractVersion, std::string(wireValue(p_.selectionType)),
                                        p_.selectionId, p_.selectionName, p_.aggregateRate,
                                        p_.enabledForSelection, p_.components);
}

bool SaleTaxSelection::isComplete() const {
    // Without a tax, the version, name and rate do not matter, so a default-constructed selection
    // is complete.
    if (p_.selectionType == SaleTaxSelectionType::none) return !p_.selectionId && p_.components.empty();
    if (p_.contractVersion != 1 || !p_.selectionId || detail::isBlankSaleTaxText(p_.selectionName))
        return false;
    // The count comes from the type: a group with one component is incomplete even when that
    // component's rate equals the aggregate.
    const std::size_t minimumCount = p_.selectionType == SaleTaxSelectionType::taxGroup ? 2 : 1;
    return selectionComponentsPass(p_.components, minimumCount) &&
           componentRatesMakeAggregate(p_.components, p_.aggregateRate);
}

}  // namespace erp_module
