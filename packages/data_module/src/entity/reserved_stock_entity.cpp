/*
 * Supplies the entity's JSON side; its display rules are inline in the header.
 */
#include "data_module/src/entity/reserved_stock_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(ReservedStockEntity)

}  // namespace data_module
