/*
 * Defines the tax type's codec, label and hash. The hash mixes the same four values that equality
 * compares, so equal tax types hash alike; a value added to one must be added to the other.
 */
#include "erp_module/src/entity/tax_type_entity.h"

#include "erp_module/src/entity/entity_hash.h"
#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(TaxTypeEntity)

std::string TaxTypeEntity::label() const {
    // Only 1 hides the rate. With any other flag an empty rate still gets its brackets, as in
    // "VAT(%)".
    if (emptyRateFlag == 1) return taxName;
    return taxName + "(" + taxRate + "%)";
}
}  // namespace erp_module

std::size_t std::hash<erp_module::TaxTypeEntity>::operator()(
    const erp_module::TaxTypeEntity& taxType) const noexcept {
    const std::hash<std::string> text;
    std::size_t seed = text(taxType.id);
    seed = erp_module::combineHash(seed, text(taxType.taxName));
    seed = erp_module::combineHash(seed, text(taxType.taxRate));
    return erp_module::combineHash(seed, std::hash<int64_t>{}(taxType.emptyRateFlag));
}
