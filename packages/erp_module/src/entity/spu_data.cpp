/*
 * Defines the goods codec; the hook fills the sale tax selection, which is no PAVU_FIELD, from the
 * raw map.
 */
#include "erp_module/src/entity/spu_data.h"

#include "erp_module/src/entity/sale_tax_selection_entry.h"
#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(SpuData)

void SpuData::afterRead(SpuData& spu, const Json& map) {
    spu.saleTaxSelectionData = saleTaxSelectionEntry(map);
}

}  // namespace erp_module
