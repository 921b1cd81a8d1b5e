/*
 * Instantiates the JSON codecs of five independent records: stock, sales volume, pre-sale, home
 * figures and batch settlement.
 */
#include "data_module/src/entity/pos_statistics_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(ProductStockEntity)
PAVU_DEFINE_ENTITY(ProductSalesVolumeEntity)
PAVU_DEFINE_ENTITY(PresaleOngoingEntity)
PAVU_DEFINE_ENTITY(PosHomeStatEntity)
PAVU_DEFINE_ENTITY(PosBatchSettleBalanceDueResultEntity)

}  // namespace data_module
