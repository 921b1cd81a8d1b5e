/*
 * Defines the configuration's codec functions; afterRead fills the sale tax selection from the
 * whole map, as it is no declared codec field.
 */
#include "erp_module/src/entity/business_config_entity.h"

#include "erp_module/src/entity/sale_tax_selection_entry.h"
#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(BusinessConfigEntity)

void BusinessConfigEntity::afterRead(BusinessConfigEntity& config, const Json& map) {
    config.saleTaxSelectionData = saleTaxSelectionEntry(map);
}

}  // namespace erp_module
