/*
 * Builds one tax amount row from a JSON object, filling in defaults for keys that are absent or
 * null.
 */
#include "erp_module/src/tax/sale_tax_amount_item.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "erp_module/src/tax/sale_tax_reading.h"

#include <nlohmann/json.hpp>

namespace erp_module {

// "taxRate" is tried before "rate", the reverse of SaleTaxComponent::fromJson. The rate is not
// normalised either: a sent "16.00" stays "16.00" here, where a component would hold "16". A blank
// external code becomes an absent one.
SaleTaxAmountItem SaleTaxAmountItem::fromJson(const nlohmann::ordered_json& object) {
    using data_module::lenient::member;
    return {
        .taxItemId = data_module::lenient::integer(member(object, "taxItemId")).value_or(0),
        .taxName = detail::saleTaxText(member(object, "taxName"), ""),
        .taxRate = detail::saleTaxText(detail::saleTaxValue(object, "taxRate", "rate"), "0"),
        .sortNo = data_module::lenient::integer(member(object, "sortNo")).value_or(0),
        .externalTaxCode = detail::saleTaxCode(member(object, "externalTaxCode")),
        .taxableAmount = detail::saleTaxText(member(object, "taxableAmount"), "0"),
        .taxAmount = detail::saleTaxText(member(object, "taxAmount"), "0"),
    };
}

}  // namespace erp_module
