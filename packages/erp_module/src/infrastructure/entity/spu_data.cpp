/*
 * Builds SpuData's JSON codec; afterRead takes saleTaxSelectionData from the whole source map
 * instead of a single field.
 */
#include "erp_module/src/infrastructure/entity/spu_data.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"
#include "erp_module/src/infrastructure/entity/sale_tax_selection_entry.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(SpuData)

void SpuData::afterRead(SpuData& spu, const Json& map) {
    spu.saleTaxSelectionData = saleTaxSelectionEntry(map);
}

}  // namespace erp_module
