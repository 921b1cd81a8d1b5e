#include "erp_module/src/entity/other_stock_record_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(OtherStockUserEntity)
PAVU_DEFINE_ERP_ENTITY(OtherStockFieldEntity)
PAVU_DEFINE_ERP_ENTITY(OtherStockLogisticEntity)
PAVU_DEFINE_ERP_ENTITY(OtherStockRecordEntity)
PAVU_DEFINE_ERP_ENTITY(OtherStockStatEntity)

}  // namespace erp_module
