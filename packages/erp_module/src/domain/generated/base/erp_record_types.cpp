// Enters every built ERP record class into the registry, each at its place in kErpTypeOrder.
// A new record class is one line here (and its header), in any order: the place comes from the
// order list.

#include "erp_module/src/domain/generated/base/json_convert_content.h"

#include "erp_module/src/infrastructure/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/infrastructure/entity/default_warehouse_entity.h"
#include "erp_module/src/infrastructure/entity/exp_elect_entity.h"
#include "erp_module/src/infrastructure/entity/file_entity.h"
#include "erp_module/src/infrastructure/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/infrastructure/entity/transfer_stock_record_entity.h"
#include "erp_module/src/infrastructure/entity/upload_image_entity.h"
#include "erp_module/src/infrastructure/entity/user_elect_entity.h"
#include "erp_module/src/infrastructure/entity/user_record_entity.h"
#include "erp_module/src/infrastructure/entity/warehouse_entity.h"

namespace erp_module {

void enterErpRecordTypes(JsonConvertClassCollection& collection) {
    collection.enter<BottomSheetSelectorEntity>();
    collection.enter<DefaultWarehouseEntity>();
    collection.enter<ExpElectEntity>();
    collection.enter<FileEntity>();
    collection.enter<TransferStockOrderDetailFormUserData>();
    collection.enter<TransferStockRecordEntity>();
    collection.enter<TransferStockRecordUserData>();
    collection.enter<TransferStockRecordLogistic>();
    collection.enter<TransferStockRecordFile>();
    collection.enter<TransferStockRecordField>();
    collection.enter<UploadImageEntity>();
    collection.enter<UserElectEntity>();
    collection.enter<UserRecordEntity>();
    collection.enter<WarehouseEntity>();
}

}  // namespace erp_module
