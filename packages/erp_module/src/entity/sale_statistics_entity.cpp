/*
 * Holds the entity definitions of the order list totals and the customer invoice figures.
 */
#include "erp_module/src/entity/sale_statistics_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SaleOrderStatisticsEntity)
PAVU_DEFINE_ERP_ENTITY(SaleInvoiceStatEntity)
}  // namespace erp_module
