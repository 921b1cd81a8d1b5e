#pragma once

// Requests on the store database: goods, categories, serial numbers, sync cursors, daily sequences.
// Fields in order; the rows at the end give each request's family map, handler and answer.

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/sync_worker/message/base_message.h"

namespace data_module {

struct GoodsInsertMessage : BaseMessage {
    PAVU_ENTITY(GoodsInsertMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(List<JsonMap>, goods);
};

struct GoodsQueryMessage : BaseMessage {
    PAVU_ENTITY(GoodsQueryMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(JsonMap, query);
};

struct GoodsQueryByIdMessage : BaseMessage {
    PAVU_ENTITY(GoodsQueryByIdMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(int64_t, goodsId) = 0;
};

struct GoodsQueryGoodsPriceMessage : BaseMessage {
    PAVU_ENTITY(GoodsQueryGoodsPriceMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(int64_t, goodsId) = 0;
    PAVU_FIELD(int64_t, skuId) = 0;
};

struct GoodsQueryGoodsByBarcodeMessage : BaseMessage {
    PAVU_ENTITY(GoodsQueryGoodsByBarcodeMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, barcode);
};

// What a scanned code needs in one trip: the company's zero-price switch, the in-stock serial of
// that number with its goods, and the goods carrying the code as a barcode.
struct GoodsScanLookupMessage : BaseMessage {
    PAVU_ENTITY(GoodsScanLookupMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(std::string, code);
};

struct GoodsUpdateSortValuesMessage : BaseMessage {
    PAVU_ENTITY(GoodsUpdateSortValuesMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, field);
    PAVU_FIELD(JsonMap, values);
};

struct GoodsFlushRetailPricesMessage : BaseMessage {
    PAVU_ENTITY(GoodsFlushRetailPricesMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(List<GoodsPosPullSpuItem>, items);
};

struct CategoryQueryCategoriesMessage : BaseMessage {
    PAVU_ENTITY(CategoryQueryCategoriesMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
};

struct SerialQuerySerialInfoMessage : BaseMessage {
    PAVU_ENTITY(SerialQuerySerialInfoMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(std::string, serialNumber);
};

struct SerialQuerySerialListMessage : BaseMessage {
    PAVU_ENTITY(SerialQuerySerialListMessage);
    PAVU_FIELD(JsonMap, query);
};

struct SerialUpdateSerialsStockStatusMessage : BaseMessage {
    PAVU_ENTITY(SerialUpdateSerialsStockStatusMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(List<std::string>, numbers);
    PAVU_FIELD(bool, inStock) = false;
};

struct GetStoreGoodsSyncTimeMessage : BaseMessage {
    PAVU_ENTITY(GetStoreGoodsSyncTimeMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
};

struct GetStoreGoodsSerialSyncTimeMessage : BaseMessage {
    PAVU_ENTITY(GetStoreGoodsSerialSyncTimeMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
};

struct OrderNoGetSeqMessage : BaseMessage {
    PAVU_ENTITY(OrderNoGetSeqMessage);
    PAVU_FIELD(std::string, storeId);
    PAVU_FIELD(std::string, deviceNo);
    PAVU_FIELD(std::string, day);
};

// The day's next number was used. With a prefix, its value is kept in the user database first
// (OrderNumberHighTable), where neither an upload nor a new store database takes it away. With
// `claim`, a value used already is refused as numberTaken and the counter stays: the document
// draws again.
struct OrderPlusSeqMessage : BaseMessage {
    PAVU_ENTITY(OrderPlusSeqMessage);
    PAVU_FIELD(std::string, storeId);
    PAVU_FIELD(std::string, deviceNo);
    PAVU_FIELD(std::string, day);
    PAVU_FIELD(std::string, prefix);
    PAVU_FIELD(int64_t, value) = 0;
    PAVU_FIELD(bool, claim) = false;
};

// The day's numbers up to `seq` are used.
struct OrderNoRaiseSeqMessage : BaseMessage {
    PAVU_ENTITY(OrderNoRaiseSeqMessage);
    PAVU_FIELD(std::string, storeId);
    PAVU_FIELD(std::string, deviceNo);
    PAVU_FIELD(std::string, day);
    PAVU_FIELD(int64_t, seq) = 0;
};

}  // namespace data_module

// The requests above, one row each: X(family map, request, handler, answer); see sync_message_types.h.
#define PAVU_STORE_DB_SYNC_REQUESTS(X)                                                                       \
    X(goodsMessages, GoodsInsertMessage, GoodsInsertHandler, bool)                                           \
    X(goodsMessages, GoodsQueryMessage, GoodsQueryHandler, std::optional<JsonMap>)                           \
    X(goodsMessages, GoodsQueryByIdMessage, GoodsQueryByIdHandler, std::optional<JsonMap>)                   \
    X(goodsMessages, GoodsQueryGoodsPriceMessage, GoodsQueryGoodsPriceHandler, std::optional<std::string>)   \
    X(goodsMessages, GoodsQueryGoodsByBarcodeMessage, GoodsQueryGoodsByBarcodeHandler, std::vector<JsonMap>) \
    X(goodsMessages, GoodsScanLookupMessage, GoodsScanLookupHandler, JsonMap)                                \
    X(goodsMessages, GoodsUpdateSortValuesMessage, GoodsUpdateSortValuesHandler, bool)                       \
    X(goodsMessages, GoodsFlushRetailPricesMessage, GoodsFlushRetailPricesHandler, bool)                     \
    X(categoryMessages, CategoryQueryCategoriesMessage, CategoryQueryCategoriesHandler,                      \
      std::vector<CategoryNodeEntity>)                                                                       \
    X(serialMessages, SerialQuerySerialInfoMessage, SerialQuerySerialInfoHandler,                            \
      std::optional<SerialEntity>)                                                                           \
    X(serialMessages, SerialQuerySerialListMessage, SerialQuerySerialListHandler, JsonMap)                   \
    X(serialMessages, SerialUpdateSerialsStockStatusMessage, SerialUpdateSerialsStockStatusHandler, bool)    \
    X(storeMessages, GetStoreGoodsSyncTimeMessage, GetStoreGoodsSyncTimeHandler, std::optional<std::string>) \
    X(storeMessages, GetStoreGoodsSerialSyncTimeMessage, GetStoreGoodsSerialSyncTimeHandler,                 \
      std::optional<std::string>)                                                                            \
    X(orderNoMessages, OrderNoGetSeqMessage, OrderNoGetSeqHandler, int64_t)                                  \
    X(orderNoMessages, OrderPlusSeqMessage, OrderPlusSeqHandler, void)                                       \
    X(orderNoMessages, OrderNoRaiseSeqMessage, OrderNoRaiseSeqHandler, void)
