#pragma once

// Handlers of the cashier's offline goods list, the store's pull cursors and the retail-price
// flush, on the store database. Each looks StoreDatabase up on every message and answers its
// fallback without touching a table while none is registered.

#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

#include <optional>
#include <string>

namespace data_module {

struct GoodsVo;

// The query is a GoodsVo as queryToJson writes it; the answer the page's JSON ("data" the goods,
// "total", "current", "pages" of 20, "size" echoed). A failing page query fails the request.
class GoodsQueryHandler : public AbsMessageHandler<GoodsQueryMessage, std::optional<JsonMap>> {
public:
    QCoro::Task<std::optional<JsonMap>> handle(GoodsQueryMessage message) override;

    // Keys "page", "size", "category" (the first-level category id), "keyword", "goodIdList",
    // "activityType", "sortField", "sortDesc", "storeId"; absent ones as null.
    static JsonMap queryToJson(const GoodsVo& query);
    static GoodsVo queryFromJson(const JsonMap& query);
};

// Writes the items' retail prices into the goods stored locally, leaving the publish status:
// true for an empty list, false when no goods was written, the database is missing or closed or
// the transaction failed.
PAVU_SYNC_HANDLER(GoodsFlushRetailPricesHandler, GoodsFlushRetailPricesMessage, bool);

// The store's goods cursor; absent without a row, a value or a store database, and on a read error.
PAVU_SYNC_HANDLER(GetStoreGoodsSyncTimeHandler, GetStoreGoodsSyncTimeMessage, std::optional<std::string>);

// The store's serial-number cursor, as the goods cursor.
PAVU_SYNC_HANDLER(GetStoreGoodsSerialSyncTimeHandler, GetStoreGoodsSerialSyncTimeMessage,
                  std::optional<std::string>);

}  // namespace data_module
