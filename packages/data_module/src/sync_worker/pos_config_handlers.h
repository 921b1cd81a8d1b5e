#pragma once

// Handlers of the users' sales-chart settings (user database: a request fails while none is
// registered), the companies' receipt templates and the stores' payment methods (enterprise
// database: a fixed answer while none is open).

#include "data_module/src/db/table/app/pos_config.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

#include <optional>
#include <vector>

namespace data_module {

PAVU_SYNC_HANDLER(PosConfigQueryConfigHandler, PosConfigQueryConfigMessage, std::optional<PosConfig>);

// The four updates write their columns into the user's row (made on the first one); an absent
// value clears its column.
PAVU_SYNC_HANDLER(PosConfigUpdateSalesTrendSelectorsHandler, PosConfigUpdateSalesTrendSelectorsMessage, void);
PAVU_SYNC_HANDLER(PosConfigUpdateSalesMetricsSelectorsHandler, PosConfigUpdateSalesMetricsSelectorsMessage,
                  void);
PAVU_SYNC_HANDLER(PosConfigUpdateSalesProductFieldHandler, PosConfigUpdateSalesProductFieldMessage, void);
PAVU_SYNC_HANDLER(PosConfigUpdateDateHandler, PosConfigUpdateDateMessage, void);

// The sale or refund template of the company; a stored template that is not JSON fails the request.
PAVU_SYNC_HANDLER(ReceiptQueryReceiptTemplateHandler, ReceiptQueryReceiptTemplateMessage,
                  std::optional<ReceiptEntity>);

// The store's enabled payment methods, each as its OpenStorePayment map; never fails.
PAVU_SYNC_HANDLER(StoreGetPaymentListHandler, StoreGetPaymentListMessage, std::vector<JsonMap>);

}  // namespace data_module
