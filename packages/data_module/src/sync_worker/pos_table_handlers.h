#pragma once

// Handlers of the counter's tables of the user database: carts, waiting orders, the cashier's
// shift and the log backups. Except the backup query, each takes AppDatabase from DI (a request
// fails while none is registered), calls one table operation and answers its result.

#include "data_module/src/db/table/app/backup_logger_entity.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

PAVU_SYNC_HANDLER(CartQueryAllHandler, CartQueryAllMessage, std::vector<JsonMap>);

// True when the row is written. Every failure fails the request, a refused or failed write as a
// LocalSaveException (kLocalSaveErrorType, read back with localSaveFailureOf); an order body that
// does not read as "other".
PAVU_SYNC_HANDLER(OrderInsertOrderHandler, OrderInsertOrderMessage, bool);
PAVU_SYNC_HANDLER(OrderQueryHighestNumberHandler, OrderQueryHighestNumberMessage, int64_t);
PAVU_SYNC_HANDLER(OrderModifyNoteHandler, OrderModifyNoteMessage, bool);

// The open shift's row as a map of column to value, or none.
PAVU_SYNC_HANDLER(CashierShiftQueryCurrentHandler, CashierShiftQueryCurrentMessage, std::optional<JsonMap>);
PAVU_SYNC_HANDLER(CashierShiftUpsertHandler, CashierShiftUpsertMessage, std::optional<bool>);
PAVU_SYNC_HANDLER(CashierShiftCloseHandler, CashierShiftCloseMessage, std::optional<bool>);

// Without a user database: one info line and none.
PAVU_SYNC_HANDLER(QueryUnUploadLoggerMessageHandler, QueryUnUploadLoggerMessage,
                  std::optional<BackupLoggerEntity>);

}  // namespace data_module
