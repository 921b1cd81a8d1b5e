/*
 * Supplies the JSON side of the stored refund order, without hooks.
 */
#include "data_module/src/entity/refund_result_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(RefundResultEntity)

}  // namespace data_module
