#pragma once

#include "data_module/src/entity/document_header_fields.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// The state of a stock transfer, from its code ("examine" of a record, "changeStatus" of a
// submit); any other code, or none, is noStatus.
enum class TransferStockStatus { noStatus, draft, submitted, approved, inTransit, completed, rejected };

TransferStockStatus transferStockStatusOf(std::optional<int64_t> code);
// The code of a state; nothing for noStatus.
std::optional<int64_t> transferStockStatusCode(TransferStockStatus status);

// The creator of a transfer in the transfer list.
struct TransferStockRecordUserData {
    PAVU_ENTITY(TransferStockRecordUserData);
    PAVU_DOCUMENT_USER_FIELDS(Opt<bool>);
};

struct TransferStockRecordLogistic {
    PAVU_ENTITY(TransferStockRecordLogistic);
    PAVU_FIELD(JsonValue, key);
    PAVU_FIELD(JsonValue, number);
};

struct TransferStockRecordFile {
    PAVU_ENTITY(TransferStockRecordFile);
    PAVU_FIELD(JsonValue, name);
    PAVU_FIELD(JsonValue, url);
};

struct TransferStockRecordField {
    PAVU_ENTITY(TransferStockRecordField);
    PAVU_DOCUMENT_FREE_TEXT_FIELDS;
};

// One transfer order of the transfer list ("/business/transfersOrder/record").
struct TransferStockRecordEntity {
    PAVU_ENTITY(TransferStockRecordEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<int64_t>, cost);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<TransferStockRecordUserData>, userData);
    PAVU_FIELD(JsonValue, peopleId);
    PAVU_FIELD(Opt<TransferStockRecordLogistic>, logistic);
    PAVU_FIELD(Opt<TransferStockRecordFile>, file);
    PAVU_FIELD(Opt<TransferStockRecordField>, field);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<int64_t>, examine);
    PAVU_FIELD(Opt<int64_t>, costStatus);
    PAVU_FIELD(JsonValue, personData);
    PAVU_FIELD(JsonValue, frameData);
    PAVU_FIELD(Opt<bool>, relation);
    PAVU_FIELD(JsonValue, relationList);
    PAVU_FIELD(Opt<int64_t>, outWarehouseId);
    PAVU_FIELD(Opt<std::string>, outWarehouseName);
    PAVU_FIELD(Opt<int64_t>, inWarehouseId);
    PAVU_FIELD(Opt<std::string>, inWarehouseName);
    PAVU_FIELD(Opt<QuantityElement>, totalSkuCount);
    PAVU_FIELD(Opt<QuantityElement>, receivedSkuTotalCount);
    PAVU_FIELD(Opt<QuantityElement>, outSkuTotalCount);
    PAVU_FIELD(Opt<int64_t>, isReceivedException);  // 1: an exception at receiving

    TransferStockStatus status() const { return transferStockStatusOf(examine); }
};

}  // namespace erp_module
