#pragma once

// Handlers of the open carts and the waiting orders of the user database (a request fails while
// none is registered) and of the companies' document-number rule in the enterprise database.

#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

#include <optional>
#include <vector>

namespace data_module {

// True when the user's cart of that uuid and store went; a database failure answers false.
PAVU_SYNC_HANDLER(CartDeleteHandler, CartDeleteMessage, bool);

// True when the cart was stored; a database failure answers false.
PAVU_SYNC_HANDLER(CartUpsertHandler, CartUpsertMessage, bool);

// True when the mark went into the cart's row, false without the row, none on a database failure.
PAVU_SYNC_HANDLER(CartMarkCheckoutHandler, CartMarkCheckoutMessage, std::optional<bool>);

// {"number", "began"} of the cart's checkout; none without a row, a mark or on a database failure.
PAVU_SYNC_HANDLER(CartCheckoutMarkHandler, CartCheckoutMarkMessage, std::optional<JsonMap>);

// The store's orders not uploaded yet, each as its OrdersVo map; a row that does not read is
// skipped (and logged), a database failure answers an empty list.
PAVU_SYNC_HANDLER(OrderQueryAllByStoreIdHandler, OrderQueryAllByStoreIdMessage, std::vector<JsonMap>);
PAVU_SYNC_HANDLER(DatabaseSalvageQueryHandler, DatabaseSalvageQueryMessage, std::optional<JsonMap>);
PAVU_SYNC_HANDLER(DamagedOrderReleaseHandler, DamagedOrderReleaseMessage, std::optional<JsonMap>);

// The shift's waiting orders in one query (OrderTable::queryShiftOrders), as their texts: a list
// of maps would be taken apart and copied whole on each side of the thread; a database failure
// answers an empty list.
PAVU_SYNC_HANDLER(OrderQueryShiftOrdersHandler, OrderQueryShiftOrdersMessage, std::vector<std::string>);

// {"rule": the rule map or null, "retailNumber": the number or null}; none without a row or an
// enterprise database. A stored rule that is not JSON fails the request.
PAVU_SYNC_HANDLER(OrderNumberQueryOrderNumberRuleHandler, OrderNumberQueryOrderNumberRuleMessage,
                  std::optional<JsonMap>);

}  // namespace data_module
