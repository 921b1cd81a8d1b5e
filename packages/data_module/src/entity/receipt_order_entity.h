#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/document_header_fields.h"
#include "data_module/src/entity/receipt_status.h"

namespace data_module {

// The user who created a transfer order; its name is shown as the order's creator.
struct ReceiptOrderUserData {
    PAVU_ENTITY(ReceiptOrderUserData);
    PAVU_DOCUMENT_USER_FIELDS(Opt<bool>);
};

// The logistics reference of a transfer order.
struct ReceiptOrderLogistic {
    PAVU_ENTITY(ReceiptOrderLogistic);
    PAVU_FIELD(JsonValue, key);
    PAVU_FIELD(JsonValue, number);
};

// An attached file.
struct ReceiptOrderFile {
    PAVU_ENTITY(ReceiptOrderFile);
    PAVU_FIELD(JsonValue, name);
    PAVU_FIELD(JsonValue, url);
};

// The free fields of a transfer order.
struct ReceiptOrderField {
    PAVU_ENTITY(ReceiptOrderField);
    PAVU_DOCUMENT_FREE_TEXT_FIELDS;
};

// One transfer order that a store receives, as the receiving list shows it.
struct ReceiptOrderEntity {
    PAVU_ENTITY(ReceiptOrderEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);  // order date as shown
    PAVU_FIELD(Opt<std::string>, receivedTime);
    PAVU_FIELD(Opt<std::string>, receivedTimeStr);
    PAVU_FIELD(Opt<std::string>, number);  // transfer number
    PAVU_FIELD(Opt<std::string>, cost);    // exact decimal text, a JSON number on the wire
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<ReceiptOrderUserData>, userData);
    PAVU_FIELD(JsonValue, peopleId);
    PAVU_FIELD(Opt<ReceiptOrderLogistic>, logistic);
    PAVU_FIELD(Opt<ReceiptOrderField>, field);
    PAVU_FIELD(Opt<std::string>, data);  // the order's note
    PAVU_FIELD(Opt<int64_t>, examine);   // status code, see status()
    PAVU_FIELD(Opt<int64_t>, costStatus);
    PAVU_FIELD(JsonValue, personData);
    PAVU_FIELD(JsonValue, frameData);
    PAVU_FIELD(Opt<bool>, relation);
    PAVU_FIELD(JsonValue, relationList);
    PAVU_FIELD(Opt<int64_t>, outWarehouseId);  // ships
    PAVU_FIELD(JsonValue, outWarehouseName);
    PAVU_FIELD(Opt<int64_t>, inWarehouseId);  // receives
    PAVU_FIELD(JsonValue, inWarehouseName);
    PAVU_FIELD(core_module::QuantityElement, totalSkuCount);          // requested
    PAVU_FIELD(core_module::QuantityElement, receivedSkuTotalCount);  // received
    PAVU_FIELD(core_module::QuantityElement, outSkuTotalCount);       // shipped
    PAVU_FIELD(Opt<int64_t>, isReceivedException);
    PAVU_FIELD(Opt<std::string>, receivedName);
    PAVU_FIELD(Opt<std::string>, receivedData);

    // None for an empty or unknown code.
    std::optional<ReceiptStatus> status() const { return receiptStatusFromExamine(examine); }

    static void afterRead(ReceiptOrderEntity& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

// The number of transfer orders per status.
struct ReceiptOrderStatisticsEntity {
    PAVU_ENTITY(ReceiptOrderStatisticsEntity);
    PAVU_FIELD(int64_t, totalOrders) = 0;
    PAVU_FIELD(int64_t, submittedCount) = 0;
    PAVU_FIELD(int64_t, approvedCount) = 0;
    PAVU_FIELD(int64_t, inTransitCount) = 0;
    PAVU_FIELD(int64_t, completedCount) = 0;
};

}  // namespace data_module
