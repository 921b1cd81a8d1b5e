/*
 * Expands the entity macros for a visit history entry and its nested feedback.
 */
#include "erp_module/src/entity/visit_log_record_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(VisitLogRecordFeedbackDetail)
PAVU_DEFINE_ERP_ENTITY(VisitLogRecordEntity)
}  // namespace erp_module
