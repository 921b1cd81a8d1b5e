/*
 * The single expansion of the entity definition macro for CheckScanCodeToRetailerBean.
 */
#include "erp_module/src/entity/check_scan_code_to_retailer_bean.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CheckScanCodeToRetailerBean)
}  // namespace erp_module
