/*
 * Expands the entity definition macro for CustomerCreditLimitEntity and its two text amounts.
 */
#include "erp_module/src/entity/customer_credit_limit_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CustomerCreditLimitEntity)
}  // namespace erp_module
