/*
 * Defines the JSON codecs of the sales-order statistics and the sales-invoice statistics.
 */
#include "erp_module/src/infrastructure/entity/sale_statistics_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SaleOrderStatisticsEntity)
PAVU_DEFINE_ERP_ENTITY(SaleInvoiceStatEntity)
}  // namespace erp_module
