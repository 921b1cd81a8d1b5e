#pragma once

// Handlers of the store database's goods table: each looks StoreDatabase up on every message and
// answers its fallback without touching a table while none is registered.

#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

// Writes the goods with the one batch write of the goods table in one transaction.
class GoodsInsertHandler : public AbsMessageHandler<GoodsInsertMessage, bool> {
public:
    QCoro::Task<bool> handle(GoodsInsertMessage message) override;
};

class GoodsQueryByIdHandler : public AbsMessageHandler<GoodsQueryByIdMessage, std::optional<JsonMap>> {
public:
    QCoro::Task<std::optional<JsonMap>> handle(GoodsQueryByIdMessage message) override;
};

class GoodsQueryGoodsPriceHandler
    : public AbsMessageHandler<GoodsQueryGoodsPriceMessage, std::optional<std::string>> {
public:
    QCoro::Task<std::optional<std::string>> handle(GoodsQueryGoodsPriceMessage message) override;
};

class GoodsQueryGoodsByBarcodeHandler
    : public AbsMessageHandler<GoodsQueryGoodsByBarcodeMessage, std::vector<JsonMap>> {
public:
    QCoro::Task<std::vector<JsonMap>> handle(GoodsQueryGoodsByBarcodeMessage message) override;
};

// One answer for a scanned code: "zeroPriceAllowed" (false without an enterprise database), and from
// the store database "serial" (the in-stock serial of that number, absent when none), "serialGoods"
// (its goods, absent when none) and "barcodeGoods" (as GoodsQueryGoodsByBarcodeHandler answers).
class GoodsScanLookupHandler : public AbsMessageHandler<GoodsScanLookupMessage, JsonMap> {
public:
    QCoro::Task<JsonMap> handle(GoodsScanLookupMessage message) override;
};

// `field` is "sales", "stock" or the no-value field ("new", "newProducts"); `values` maps goods
// ids (as keys) to numbers. False while the store database is missing or closed.
class GoodsUpdateSortValuesHandler : public AbsMessageHandler<GoodsUpdateSortValuesMessage, bool> {
public:
    QCoro::Task<bool> handle(GoodsUpdateSortValuesMessage message) override;
};

}  // namespace data_module
