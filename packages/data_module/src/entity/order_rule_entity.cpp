/*
 * Defines the JSON conversion of the document-number rules, from the single rules up to
 * OrderRuleEntity.
 */
#include "data_module/src/entity/order_rule_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OrderRuleSaleOrderRuleList)
PAVU_DEFINE_ENTITY(OrderRuleSaleOrderRuleTime)
PAVU_DEFINE_ENTITY(OrderRuleSaleOrderRule)
PAVU_DEFINE_ENTITY(OrderRuleEntity)

}  // namespace data_module
