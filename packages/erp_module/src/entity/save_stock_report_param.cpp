/*
 * Holds the entity definitions of the stock report and its product lines.
 */
#include "erp_module/src/entity/save_stock_report_param.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SaveStockReportItem)
PAVU_DEFINE_ERP_ENTITY(SaveStockReportParam)
}  // namespace erp_module
