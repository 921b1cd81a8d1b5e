#include "erp_module/src/infrastructure/entity/transfer_stock_order_detail_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(TransferStockOrderDetailFormUserData)
}  // namespace erp_module
