#pragma once

// Handlers of the counter's tables of the user database: carts, waiting orders, the cashier's
// shift and the log backups. Except the backup query, each takes AppDatabase from DI (a request
// fails while none is registered), calls one table operation and answers its result.

#include "data_module/src/db/table/app/backup_logger_entity.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

class CartQueryAllHandler : public AbsMessageHandler<CartQueryAllMessage, std::vector<JsonMap>> {
public:
    QCoro::Task<std::vector<JsonMap>> handle(CartQueryAllMessage message) override;
};

// True when the row is written. Every failure fails the request, a refused or failed write as a
// LocalSaveException (kLocalSaveErrorType, read back with localSaveFailureOf); an order body that
// does not read as "other".
class OrderInsertOrderHandler : public AbsMessageHandler<OrderInsertOrderMessage, bool> {
public:
    QCoro::Task<bool> handle(OrderInsertOrderMessage message) override;
};

class OrderQueryHighestNumberHandler : public AbsMessageHandler<OrderQueryHighestNumberMessage, int64_t> {
public:
    QCoro::Task<int64_t> handle(OrderQueryHighestNumberMessage message) override;
};

class OrderModifyNoteHandler : public AbsMessageHandler<OrderModifyNoteMessage, bool> {
public:
    QCoro::Task<bool> handle(OrderModifyNoteMessage message) override;
};

// The open shift's row as a map of column to value, or none.
class CashierShiftQueryCurrentHandler
    : public AbsMessageHandler<CashierShiftQueryCurrentMessage, std::optional<JsonMap>> {
public:
    QCoro::Task<std::optional<JsonMap>> handle(CashierShiftQueryCurrentMessage message) override;
};

class CashierShiftUpsertHandler : public AbsMessageHandler<CashierShiftUpsertMessage, std::optional<bool>> {
public:
    QCoro::Task<std::optional<bool>> handle(CashierShiftUpsertMessage message) override;
};

class CashierShiftCloseHandler : public AbsMessageHandler<CashierShiftCloseMessage, std::optional<bool>> {
public:
    QCoro::Task<std::optional<bool>> handle(CashierShiftCloseMessage message) override;
};

// Without a user database: one info line and none.
class QueryUnUploadLoggerMessageHandler
    : public AbsMessageHandler<QueryUnUploadLoggerMessage, std::optional<BackupLoggerEntity>> {
public:
    QCoro::Task<std::optional<BackupLoggerEntity>> handle(QueryUnUploadLoggerMessage message) override;
};

}  // namespace data_module
