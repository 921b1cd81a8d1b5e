#pragma once

#include "data_module/src/entity/document_header_fields.h"
#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// The user of a transfer order's detail form: its "name" is shown as the order's creator.
struct TransferStockOrderDetailFormUserData {
    PAVU_ENTITY(TransferStockOrderDetailFormUserData);
    PAVU_DOCUMENT_USER_FIELDS(Opt<bool>);
};

// One cost line of a document (freight, handling): of a transfer, a sales order, a delivery and
// an other-stock document alike.
struct TransferStockOrderDetailCost {
    PAVU_ENTITY(TransferStockOrderDetailCost);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, documentId);
    PAVU_FIELD(Opt<int64_t>, exp);
    PAVU_FIELD(Opt<std::string>, money);
    PAVU_FIELD(Opt<std::string>, localMoney);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<std::string>, exchangeDate);
    // decimal text: a double would cut a stored rate of 18 digits; a number read is kept as text
    PAVU_FIELD(Opt<std::string>, exchangeRate);
    PAVU_FIELD(Opt<std::string>, foreignCurrencyCode);
    PAVU_FIELD(Opt<int64_t>, foreignCurrencyId);
    PAVU_FIELD(Opt<std::string>, foreignCurrencySymbol);
    PAVU_FIELD(Opt<int64_t>, magnifyNum);

    static void afterRead(TransferStockOrderDetailCost& cost, const Json& map);
};

// The fields a copy of a transfer header replaces; an absent one keeps the old value.
struct TransferStockOrderDetailFormChanges {
    std::optional<int64_t> examine;
    std::optional<std::string> carrierId;
};

// The header of a transfer: goods leave "outWarehouseId" and enter "inWarehouseId".
struct TransferStockOrderDetailForm {
    PAVU_ENTITY(TransferStockOrderDetailForm);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<int64_t>, examine);
    PAVU_FIELD(Opt<std::string>, cost);  // the sum of the cost lines' amounts, decimal text
    PAVU_FIELD(Opt<List<FileEntity>>, file);
    PAVU_FIELD(Opt<TransferStockOrderDetailFormUserData>, userData);
    PAVU_FIELD(Opt<int64_t>, outWarehouseId);
    PAVU_FIELD(Opt<std::string>, outWarehouseName);
    PAVU_FIELD(Opt<int64_t>, inWarehouseId);
    PAVU_FIELD(Opt<std::string>, inWarehouseName);
    PAVU_FIELD(Opt<std::string>, receivedTime);
    PAVU_FIELD(Opt<std::string>, receivedTimeStr);
    PAVU_FIELD(Opt<int64_t>, receivedUserId);
    PAVU_FIELD(Opt<std::string>, receivedName);
    PAVU_FIELD(Opt<std::string>, receivedData);
    PAVU_FIELD(Opt<std::string>, carrierId);  // text here; the carrier record holds an integer

    TransferStockOrderDetailForm copyWith(const TransferStockOrderDetailFormChanges& changes) const;
};

// The parts a copy of a transfer document replaces; the cost lines and the carrier stay.
struct TransferStockOrderDetailChanges {
    std::optional<TransferStockOrderDetailForm> form;
    std::optional<List<OrderGoodsInfoEntity>> info;
    std::optional<bool> ignoreZeroQuantityGoods;
};

// The whole transfer document. Nothing has a default: the editors fill what they need.
struct TransferStockOrderDetailEntity {
    PAVU_ENTITY(TransferStockOrderDetailEntity);
    PAVU_FIELD(Opt<List<TransferStockOrderDetailCost>>, cost);
    PAVU_FIELD(Opt<TransferStockOrderDetailForm>, form);
    PAVU_FIELD(Opt<List<OrderGoodsInfoEntity>>, info);
    PAVU_FIELD(Opt<CarrierEntity>, shippingAddress);  // the carrier, driver and vehicle; no address
    PAVU_FIELD(Opt<bool>, ignoreZeroQuantityGoods);

    // A detail of its own, made by writing this one and reading the map back, for the shipping
    // screen to edit without reaching the caller's. Throws JsonConvertError when a line cannot be
    // written (no "goodSpecificsInfoId") or the map does not read back.
    TransferStockOrderDetailEntity copy() const;
    TransferStockOrderDetailEntity copyWith(const TransferStockOrderDetailChanges& changes) const;
};

}  // namespace erp_module
