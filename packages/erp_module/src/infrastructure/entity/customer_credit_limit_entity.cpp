/*
 * Defines the JSON codec of CustomerCreditLimitEntity through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/customer_credit_limit_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CustomerCreditLimitEntity)
}  // namespace erp_module
