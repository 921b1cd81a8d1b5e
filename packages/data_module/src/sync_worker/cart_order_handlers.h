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
class CartDeleteHandler : public AbsMessageHandler<CartDeleteMessage, bool> {
public:
    QCoro::Task<bool> handle(CartDeleteMessage message) override;
};

// True when the cart was stored; a database failure answers false.
class CartUpsertHandler : public AbsMessageHandler<CartUpsertMessage, bool> {
public:
    QCoro::Task<bool> handle(CartUpsertMessage message) override;
};

// The store's orders not uploaded yet, each as its OrdersVo map; a row that does not read is
// skipped (and logged), a database failure answers an empty list.
class OrderQueryAllByStoreIdHandler
    : public AbsMessageHandler<OrderQueryAllByStoreIdMessage, std::vector<JsonMap>> {
public:
    QCoro::Task<std::vector<JsonMap>> handle(OrderQueryAllByStoreIdMessage message) override;
};

class DatabaseSalvageQueryHandler
    : public AbsMessageHandler<DatabaseSalvageQueryMessage, std::optional<JsonMap>> {
public:
    QCoro::Task<std::optional<JsonMap>> handle(DatabaseSalvageQueryMessage message) override;
};

// The shift's waiting orders in one query (OrderTable::queryShiftOrders), as their texts: a list
// of maps would be taken apart and copied whole on each side of the thread; a database failure
// answers an empty list.
class OrderQueryShiftOrdersHandler
    : public AbsMessageHandler<OrderQueryShiftOrdersMessage, std::vector<std::string>> {
public:
    QCoro::Task<std::vector<std::string>> handle(OrderQueryShiftOrdersMessage message) override;
};

// {"rule": the rule map or null, "retailNumber": the number or null}; none without a row or an
// enterprise database. A stored rule that is not JSON fails the request.
class OrderNumberQueryOrderNumberRuleHandler
    : public AbsMessageHandler<OrderNumberQueryOrderNumberRuleMessage, std::optional<JsonMap>> {
public:
    QCoro::Task<std::optional<JsonMap>> handle(OrderNumberQueryOrderNumberRuleMessage message) override;
};

}  // namespace data_module
