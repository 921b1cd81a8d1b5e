#pragma once

#include "erp_module/src/domain/generated/base/erp_json_field.h"
#include "erp_module/src/infrastructure/entity/sale_goods_info_entity.h"
#include "erp_module/src/infrastructure/entity/sale_record_entity.h"
#include "erp_module/src/infrastructure/entity/sale_shipping_address_entity.h"
#include "erp_module/src/infrastructure/entity/transfer_stock_order_detail_entity.h"

namespace erp_module {

// The whole of a sales order, or of a delivery order built from or stored for one: its header,
// goods lines, shipping address and cost lines. One line that does not read fails the detail.
struct SaleDetailInfoEntity {
    PAVU_ENTITY(SaleDetailInfoEntity);
    PAVU_FIELD(Opt<SaleRecordEntity>, form);
    PAVU_FIELD(Opt<List<SaleGoodsInfoEntity>>, info);
    PAVU_FIELD(Opt<SaleShippingAddressEntity>, shippingAddress);
    PAVU_FIELD(Opt<List<TransferStockOrderDetailCost>>, cost);
};

}  // namespace erp_module
