/*
 * Holds the entity definitions of the sales chart's points and of the overview that lists them.
 */
#include "erp_module/src/entity/sales_overview_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SalesOverviewEntity)
PAVU_DEFINE_ERP_ENTITY(SalesOverviewDataEntity)
}  // namespace erp_module
