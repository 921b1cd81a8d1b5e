#pragma once

// Requests on the store database: goods, categories, serial numbers, sync cursors, daily sequences.
// Fields in order; the answer of each is given beside it.

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/sync_worker/base_message.h"

namespace data_module {

// goodsMessages -> bool (GoodsInsertHandler)
struct GoodsInsertMessage : BaseMessage {
    PAVU_ENTITY(GoodsInsertMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(List<JsonMap>, goods);
};

// goodsMessages -> std::optional<JsonMap> (GoodsQueryHandler)
struct GoodsQueryMessage : BaseMessage {
    PAVU_ENTITY(GoodsQueryMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(JsonMap, query);
};

// goodsMessages -> std::optional<JsonMap> (GoodsQueryByIdHandler)
struct GoodsQueryByIdMessage : BaseMessage {
    PAVU_ENTITY(GoodsQueryByIdMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(int64_t, goodsId) = 0;
};

// goodsMessages -> std::optional<std::string> (GoodsQueryGoodsPriceHandler)
struct GoodsQueryGoodsPriceMessage : BaseMessage {
    PAVU_ENTITY(GoodsQueryGoodsPriceMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(int64_t, goodsId) = 0;
    PAVU_FIELD(int64_t, skuId) = 0;
};

// goodsMessages -> std::vector<JsonMap> (GoodsQueryGoodsByBarcodeHandler)
struct GoodsQueryGoodsByBarcodeMessage : BaseMessage {
    PAVU_ENTITY(GoodsQueryGoodsByBarcodeMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, barcode);
};

// goodsMessages -> bool (GoodsUpdateSortValuesHandler)
struct GoodsUpdateSortValuesMessage : BaseMessage {
    PAVU_ENTITY(GoodsUpdateSortValuesMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, field);
    PAVU_FIELD(JsonMap, values);
};

// goodsMessages -> bool (GoodsFlushRetailPricesHandler)
struct GoodsFlushRetailPricesMessage : BaseMessage {
    PAVU_ENTITY(GoodsFlushRetailPricesMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(List<GoodsPosPullSpuItem>, items);
};

// categoryMessages -> std::vector<CategoryNodeEntity> (CategoryQueryCategoriesHandler)
struct CategoryQueryCategoriesMessage : BaseMessage {
    PAVU_ENTITY(CategoryQueryCategoriesMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
};

// serialMessages -> std::optional<SerialEntity> (SerialQuerySerialInfoHandler)
struct SerialQuerySerialInfoMessage : BaseMessage {
    PAVU_ENTITY(SerialQuerySerialInfoMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(std::string, serialNumber);
};

// serialMessages -> JsonMap (SerialQuerySerialListHandler)
struct SerialQuerySerialListMessage : BaseMessage {
    PAVU_ENTITY(SerialQuerySerialListMessage);
    PAVU_FIELD(JsonMap, query);
};

// serialMessages -> bool (SerialUpdateSerialsStockStatusHandler)
struct SerialUpdateSerialsStockStatusMessage : BaseMessage {
    PAVU_ENTITY(SerialUpdateSerialsStockStatusMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(List<std::string>, numbers);
    PAVU_FIELD(bool, inStock) = false;
};

// storeMessages -> std::optional<std::string> (GetStoreGoodsSyncTimeHandler)
struct GetStoreGoodsSyncTimeMessage : BaseMessage {
    PAVU_ENTITY(GetStoreGoodsSyncTimeMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
};

// storeMessages -> std::optional<std::string> (GetStoreGoodsSerialSyncTimeHandler)
struct GetStoreGoodsSerialSyncTimeMessage : BaseMessage {
    PAVU_ENTITY(GetStoreGoodsSerialSyncTimeMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
};

// orderNoMessages -> int64_t (OrderNoGetSeqHandler)
struct OrderNoGetSeqMessage : BaseMessage {
    PAVU_ENTITY(OrderNoGetSeqMessage);
    PAVU_FIELD(std::string, storeId);
    PAVU_FIELD(std::string, deviceNo);
    PAVU_FIELD(std::string, day);
};

// orderNoMessages -> nothing (OrderPlusSeqHandler)
struct OrderPlusSeqMessage : BaseMessage {
    PAVU_ENTITY(OrderPlusSeqMessage);
    PAVU_FIELD(std::string, storeId);
    PAVU_FIELD(std::string, deviceNo);
    PAVU_FIELD(std::string, day);
};

// orderNoMessages -> nothing (OrderNoRaiseSeqHandler): the day's numbers up to `seq` are used.
struct OrderNoRaiseSeqMessage : BaseMessage {
    PAVU_ENTITY(OrderNoRaiseSeqMessage);
    PAVU_FIELD(std::string, storeId);
    PAVU_FIELD(std::string, deviceNo);
    PAVU_FIELD(std::string, day);
    PAVU_FIELD(int64_t, seq) = 0;
};

}  // namespace data_module
