#pragma once

// Handlers of the store database's category, serial and order-sequence tables: each looks
// StoreDatabase up on every message and answers its fallback without touching a table while
// none is registered.

#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

struct OfflineSerialVo;

class CategoryQueryCategoriesHandler
    : public AbsMessageHandler<CategoryQueryCategoriesMessage, std::vector<CategoryNodeEntity>> {
public:
    QCoro::Task<std::vector<CategoryNodeEntity>> handle(CategoryQueryCategoriesMessage message) override;
};

class SerialQuerySerialInfoHandler
    : public AbsMessageHandler<SerialQuerySerialInfoMessage, std::optional<SerialEntity>> {
public:
    QCoro::Task<std::optional<SerialEntity>> handle(SerialQuerySerialInfoMessage message) override;
};

// The query is the OfflineSerialVo's JSON; the answer the page's ("total", "size", "current",
// "pages", "data").
class SerialQuerySerialListHandler : public AbsMessageHandler<SerialQuerySerialListMessage, JsonMap> {
public:
    QCoro::Task<JsonMap> handle(SerialQuerySerialListMessage message) override;
    static OfflineSerialVo queryFromJson(const JsonMap& query);
};

class SerialUpdateSerialsStockStatusHandler
    : public AbsMessageHandler<SerialUpdateSerialsStockStatusMessage, bool> {
public:
    QCoro::Task<bool> handle(SerialUpdateSerialsStockStatusMessage message) override;
};

// 0 without a store database; a database failure is the request's failure.
class OrderNoGetSeqHandler : public AbsMessageHandler<OrderNoGetSeqMessage, int64_t> {
public:
    QCoro::Task<int64_t> handle(OrderNoGetSeqMessage message) override;
};

// Answers once the counter moved; every failure, a missing store database too, fails the request
// with a LocalSaveException (read back with localSaveFailureOf).
class OrderPlusSeqHandler : public AbsMessageHandler<OrderPlusSeqMessage> {
public:
    QCoro::Task<> handle(OrderPlusSeqMessage message) override;
};

// The same answers as OrderPlusSeqHandler.
class OrderNoRaiseSeqHandler : public AbsMessageHandler<OrderNoRaiseSeqMessage> {
public:
    QCoro::Task<> handle(OrderNoRaiseSeqMessage message) override;
};

}  // namespace data_module
