/*
 * Supplies the codecs of a recognised order and its goods, plus the goods' hook for the tax
 * selection.
 */
#include "erp_module/src/entity/rariz_uzive_entity.h"

#include "erp_module/src/entity/sale_tax_selection_entry.h"
#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(RarizUziveEntity)
PAVU_DEFINE_ERP_ENTITY(RarizUziveTotalEntity)

void RarizUziveEntity::afterRead(RarizUziveEntity& goods, const Json& map) {
    // Works from the whole map, not one field's value.
    goods.saleTaxSelectionData = saleTaxSelectionEntry(map);
}

}  // namespace erp_module
