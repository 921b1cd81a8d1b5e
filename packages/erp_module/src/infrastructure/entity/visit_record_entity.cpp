/*
 * Defines the JSON codec of VisitRecordEntity through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/visit_record_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(VisitRecordEntity)
}  // namespace erp_module
