#include "erp_module/src/entity/other_stock_order_detail_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(OtherStockOrderDetailUserData)
PAVU_DEFINE_ERP_ENTITY(OtherStockOrderDetailLogistic)
PAVU_DEFINE_ERP_ENTITY(OtherStockOrderDetailForm)
PAVU_DEFINE_ERP_ENTITY(OtherStockOrderDetailItem)
PAVU_DEFINE_ERP_ENTITY(OtherStockOrderDetailEntity)

}  // namespace erp_module
