#pragma once

// Handlers of the store database's goods table: each looks StoreDatabase up on every message and
// answers its fallback without touching a table while none is registered.

#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

// Writes the goods with the one batch write of the goods table in one transaction.
PAVU_SYNC_HANDLER(GoodsInsertHandler, GoodsInsertMessage, bool);
PAVU_SYNC_HANDLER(GoodsQueryByIdHandler, GoodsQueryByIdMessage, std::optional<JsonMap>);
PAVU_SYNC_HANDLER(GoodsQueryGoodsPriceHandler, GoodsQueryGoodsPriceMessage, std::optional<std::string>);
PAVU_SYNC_HANDLER(GoodsQueryGoodsByBarcodeHandler, GoodsQueryGoodsByBarcodeMessage, std::vector<JsonMap>);

// One answer for a scanned code: "zeroPriceAllowed" (false without an enterprise database), and from
// the store database "serial" (the in-stock serial of that number, absent when none), "serialGoods"
// (its goods, absent when none) and "barcodeGoods" (as GoodsQueryGoodsByBarcodeHandler answers).
PAVU_SYNC_HANDLER(GoodsScanLookupHandler, GoodsScanLookupMessage, JsonMap);

// `field` is "sales", "stock" or the no-value field ("new", "newProducts"); `values` maps goods
// ids (as keys) to numbers. False while the store database is missing or closed.
PAVU_SYNC_HANDLER(GoodsUpdateSortValuesHandler, GoodsUpdateSortValuesMessage, bool);

}  // namespace data_module
