// The selection of a tax type record: beside the record, as the tax values sit below the records.
#include "core_base/src/helper/decimal.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/tax/sale_tax_reading.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <QString>

#include <nlohmann/json.hpp>

namespace erp_module {

// Turns a legacy tax type into an enabled selection with a single component. Gives nothing when
// the tax type is absent or its id does not parse to an integer above zero.
std::optional<SaleTaxSelection> SaleTaxSelection::fromTaxType(const std::optional<TaxTypeEntity>& taxType,
                                                              const std::string& rate) {
    if (!taxType) return std::nullopt;
    const std::optional<int64_t> id = saleTaxParseInt(nlohmann::ordered_json(taxType->id));
    if (!id || *id <= 0) return std::nullopt;
    // The tax type's own rate wins; the argument only fills in for a blank one. With rate "16", a
    // stored "8" gives 8 and a stored "" gives 16.
    const std::string& rateText = detail::isBlankSaleTaxText(taxType->taxRate) ? rate : taxType->taxRate;
    const std::string aggregateRate = core_module::decimalText(
        core_module::parseDecimalOrZero(QString::fromStdString(rateText).trimmed().toStdString()));
    // The one component carries the same rate text as the aggregate, so the two cannot differ.
    return SaleTaxSelection(
        {.contractVersion = 1,
         .selectionType = SaleTaxSelectionType::singleRate,
         .selectionId = id,
         .selectionName = taxType->taxName,
         .aggregateRate = aggregateRate,
         .components = {SaleTaxComponent{
             .taxItemId = *id, .taxName = taxType->taxName, .rate = aggregateRate, .sortNo = 0}},
         .enabledForSelection = true});
}

}  // namespace erp_module
