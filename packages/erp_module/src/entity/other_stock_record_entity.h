#pragma once

#include "data_module/src/entity/document_header_fields.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/document_list_totals.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The user who made an other stock-in or stock-out document, as a list row carries it.
struct OtherStockUserEntity {
    PAVU_ENTITY(OtherStockUserEntity);
    PAVU_DOCUMENT_USER_FIELDS(Opt<bool>);
};

// Five free texts of a list row.
struct OtherStockFieldEntity {
    PAVU_ENTITY(OtherStockFieldEntity);
    PAVU_DOCUMENT_FREE_TEXT_FIELDS;
};

struct OtherStockLogisticEntity {
    PAVU_ENTITY(OtherStockLogisticEntity);
    PAVU_FIELD(JsonValue, key);
    PAVU_FIELD(JsonValue, number);
};

// One row of the other stock-in or stock-out list. "type" 1 is a surplus (stock-in) or shortage
// (stock-out) record; "examine" 1 is approved.
struct OtherStockRecordEntity {
    PAVU_ENTITY(OtherStockRecordEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<SupplierRecordEntity>, supplier);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<QuantityElement>, nums);
    PAVU_FIELD(Opt<int64_t>, type);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, cost);
    PAVU_FIELD(Opt<std::string>, expenses);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(JsonValue, peopleId);
    PAVU_FIELD(Opt<OtherStockLogisticEntity>, logistic);
    PAVU_FIELD(Opt<std::string>, file);  // a text here, not a list of files
    PAVU_FIELD(Opt<OtherStockFieldEntity>, field);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<int64_t>, examine);
    PAVU_FIELD(Opt<int64_t>, costStatus);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<OtherStockUserEntity>, userData);
    PAVU_FIELD(JsonValue, personData);
    PAVU_FIELD(JsonValue, frameData);
    PAVU_FIELD(Opt<SupplierRecordEntity>, supplierData);  // counterparty of a stock-in document
    PAVU_FIELD(Opt<CustomerEntity>, customerData);        // counterparty of a stock-out document
    PAVU_FIELD(Opt<WarehouseEntity>, warehouseData);
    PAVU_FIELD(JsonValue, relation);
    PAVU_FIELD(JsonValue, relationList);
    PAVU_FIELD(JsonValue, str);
};

// The totals of one list query; the list shows localTotal as "Total Amount" and localCost as
// "Total Expense".
struct OtherStockStatEntity : DocumentListTotals {
    PAVU_ENTITY_WITH_BASE(OtherStockStatEntity, DocumentListTotals);
};

}  // namespace erp_module
