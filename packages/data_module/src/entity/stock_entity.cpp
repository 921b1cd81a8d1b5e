#include "data_module/src/entity/stock_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(StockEntity)
PAVU_DEFINE_ENTITY(StockCherryReservedStockDocList)
PAVU_DEFINE_ENTITY(StockCherryEntity)

}  // namespace data_module
