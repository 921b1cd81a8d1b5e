/*
 * Defines the JSON handling of the new-member points rule, the balance due totals and the sale
 * amount.
 */
#include "data_module/src/entity/member_summary_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(MemberCreatePointRuleEntity)
PAVU_DEFINE_ENTITY(MemberBalanceDueSummaryEntity)
PAVU_DEFINE_ENTITY(MemberAmountEntity)

}  // namespace data_module
