/*
 * Builds BusinessConfigEntity's JSON codec; afterRead then fills saleTaxSelectionData from the
 * whole source map, through the helper that the goods entities also use.
 */
#include "erp_module/src/infrastructure/entity/business_config_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"
#include "erp_module/src/infrastructure/entity/sale_tax_selection_entry.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(BusinessConfigEntity)

void BusinessConfigEntity::afterRead(BusinessConfigEntity& config, const Json& map) {
    config.saleTaxSelectionData = saleTaxSelectionEntry(map);
}

}  // namespace erp_module
