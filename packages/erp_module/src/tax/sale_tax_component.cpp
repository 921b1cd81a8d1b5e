/*
 * Converts one component tax from and to JSON, bringing the rate to canonical form on the way in
 * and writing it as held on the way out.
 */
#include "erp_module/src/tax/sale_tax_component.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "erp_module/src/tax/sale_tax_reading.h"

#include <nlohmann/json.hpp>

namespace erp_module {

// A negative rate or an id of 0 is accepted here; passesSaleTaxComponentRule turns such a
// component down when the selection is checked.
SaleTaxComponent SaleTaxComponent::fromJson(const nlohmann::ordered_json& object) {
    using data_module::lenient::member;
    return {
        .taxItemId = data_module::lenient::integer(member(object, "taxItemId")).value_or(0),
        .taxName = detail::saleTaxText(member(object, "taxName"), ""),
        .rate = detail::saleTaxCanonicalDecimal(detail::saleTaxValue(object, "rate", "taxRate")),
        .sortNo = data_module::lenient::integer(member(object, "sortNo")).value_or(0),
        .externalTaxCode = detail::saleTaxCode(member(object, "externalTaxCode")),
    };
}

nlohmann::ordered_json SaleTaxComponent::toJson() const {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["taxItemId"] = taxItemId;
    map["taxName"] = taxName;
    map["rate"] = rate;
    map["sortNo"] = sortNo;
    // nullptr becomes a JSON null, so the key is present even without a code, and fromJson reads
    // that null back as no code.
    map["externalTaxCode"] = externalTaxCode ? nlohmann::ordered_json(*externalTaxCode) : nullptr;
    return map;
}

}  // namespace erp_module
