/*
 * Builds the codecs of RarizUziveEntity and its total; only the former has an afterRead here,
 * which takes saleTaxSelectionData from the source map.
 */
#include "erp_module/src/infrastructure/entity/rariz_uzive_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"
#include "erp_module/src/infrastructure/entity/sale_tax_selection_entry.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(RarizUziveEntity)
PAVU_DEFINE_ERP_ENTITY(RarizUziveTotalEntity)

void RarizUziveEntity::afterRead(RarizUziveEntity& goods, const Json& map) {
    goods.saleTaxSelectionData = saleTaxSelectionEntry(map);
}

}  // namespace erp_module
