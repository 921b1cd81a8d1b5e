/*
 * Defines the JSON codecs of a transfer order's detail and its parts.
 */
#include "erp_module/src/infrastructure/entity/transfer_stock_order_detail_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(TransferStockOrderDetailFormUserData)
PAVU_DEFINE_ERP_ENTITY(TransferStockOrderDetailCost)
PAVU_DEFINE_ERP_ENTITY(TransferStockOrderDetailForm)
PAVU_DEFINE_ERP_ENTITY(TransferStockOrderDetailEntity)

TransferStockOrderDetailEntity TransferStockOrderDetailEntity::copy() const {
    return fromJson(toJson());
}

}  // namespace erp_module
