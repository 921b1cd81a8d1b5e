#pragma once

// Handlers of the store database's category, serial and order-sequence tables: each looks
// StoreDatabase up on every message and answers its fallback without touching a table while
// none is registered.

#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

struct OfflineSerialVo;

PAVU_SYNC_HANDLER(CategoryQueryCategoriesHandler, CategoryQueryCategoriesMessage,
                  std::vector<CategoryNodeEntity>);
PAVU_SYNC_HANDLER(SerialQuerySerialInfoHandler, SerialQuerySerialInfoMessage, std::optional<SerialEntity>);

// The query is the OfflineSerialVo's JSON; the answer the page's ("total", "size", "current",
// "pages", "data").
class SerialQuerySerialListHandler : public AbsMessageHandler<SerialQuerySerialListMessage, JsonMap> {
public:
    QCoro::Task<JsonMap> handle(SerialQuerySerialListMessage message) override;
    static OfflineSerialVo queryFromJson(const JsonMap& query);
};

PAVU_SYNC_HANDLER(SerialUpdateSerialsStockStatusHandler, SerialUpdateSerialsStockStatusMessage, bool);

// 0 without a store database; a database failure is the request's failure.
PAVU_SYNC_HANDLER(OrderNoGetSeqHandler, OrderNoGetSeqMessage, int64_t);

// Answers once the counter moved; every failure, a missing store database too, fails the request
// with a LocalSaveException (read back with localSaveFailureOf).
PAVU_SYNC_HANDLER(OrderPlusSeqHandler, OrderPlusSeqMessage, void);

// The same answers as OrderPlusSeqHandler.
PAVU_SYNC_HANDLER(OrderNoRaiseSeqHandler, OrderNoRaiseSeqMessage, void);

}  // namespace data_module
