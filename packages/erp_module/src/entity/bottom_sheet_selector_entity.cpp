/*
 * Defines BottomSheetSelectorEntity's ERP entity functions through the shared codec macro.
 */
#include "erp_module/src/entity/bottom_sheet_selector_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(BottomSheetSelectorEntity)
}  // namespace erp_module
