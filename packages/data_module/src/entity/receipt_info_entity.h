#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/carrier_entity.h"
#include "data_module/src/entity/document_header_fields.h"
#include "data_module/src/entity/document_line_texts.h"
#include "data_module/src/entity/receipt_info_goods_data.h"
#include "data_module/src/entity/receipt_order_entity.h"

namespace data_module {

// The logistics reference of a document header.
struct ReceiptInfoFormLogistic {
    PAVU_ENTITY(ReceiptInfoFormLogistic);
    PAVU_FIELD(JsonValue, key);
    PAVU_FIELD(JsonValue, number);
};

// The free fields of a document header.
struct ReceiptInfoFormField {
    PAVU_ENTITY(ReceiptInfoFormField);
    PAVU_DOCUMENT_FREE_TEXT_FIELDS;
};

// The user of a document header.
struct ReceiptInfoFormUserData {
    PAVU_ENTITY(ReceiptInfoFormUserData);
    PAVU_DOCUMENT_USER_FIELDS(Opt<bool>);
};

// A shorter header of a transfer order (the document itself carries a ReceiptOrderEntity).
struct ReceiptInfoForm {
    PAVU_ENTITY(ReceiptInfoForm);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(JsonValue, cse);
    PAVU_FIELD(JsonValue, personId);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<int64_t>, examine);   // status code, as in ReceiptOrderEntity
    PAVU_FIELD(Opt<std::string>, cost);  // exact decimal text, a JSON number on the wire
    PAVU_FIELD(Opt<ReceiptInfoFormLogistic>, logistic);
    PAVU_FIELD(Opt<ReceiptInfoFormField>, field);
    PAVU_FIELD(Opt<ReceiptInfoFormUserData>, userData);
    PAVU_FIELD(Opt<int64_t>, outWarehouseId);
    PAVU_FIELD(Opt<std::string>, outWarehouseName);
    PAVU_FIELD(Opt<int64_t>, inWarehouseId);
    PAVU_FIELD(Opt<std::string>, inWarehouseName);

    static void afterRead(ReceiptInfoForm& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

// The texts of a document line.
struct ReceiptInfoInfoStr : DocumentLineTexts {
    PAVU_ENTITY_WITH_BASE(ReceiptInfoInfoStr, DocumentLineTexts);
};

// One line of a goods-receipt document. Quantities keep their decimals (goods sold by weight
// ship 2.5 kg); the line cost is exact decimal text, a JSON number on the wire.
struct ReceiptInfoInfo {
    PAVU_ENTITY(ReceiptInfoInfo);
    PAVU_FIELD(Opt<int64_t>, id);  // the receive request names the line by it
    PAVU_FIELD(JsonValue, transferId);
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(Opt<int64_t>, goodSpecificsInfoId);
    PAVU_FIELD(Opt<int64_t>, outWarehouseId);
    PAVU_FIELD(Opt<int64_t>, inWarehouseId);
    PAVU_FIELD(Opt<int64_t>, multiUnitInfoId);  // the line's unit
    PAVU_FIELD(Opt<std::string>, multiUnitInfoName);
    PAVU_FIELD(Opt<core_module::QuantityElement>, nums);  // requested
    PAVU_FIELD(Opt<List<std::string>>, serial);
    PAVU_FIELD(Opt<List<std::string>>, receiptSerial);
    PAVU_FIELD(Opt<List<std::string>>, outSerial);
    PAVU_FIELD(Opt<std::string>, batch);
    PAVU_FIELD(JsonValue, productionDate);
    PAVU_FIELD(JsonValue, productionDateStr);
    PAVU_FIELD(JsonValue, dueDate);
    PAVU_FIELD(JsonValue, expirationDate);
    PAVU_FIELD(JsonValue, dueDateStr);
    PAVU_FIELD(Opt<std::string>, cost);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<ReceiptInfoInfoStr>, str);
    PAVU_FIELD(Opt<ReceiptInfoInfoGoodsData>, goodsData);
    PAVU_FIELD(Opt<ReceiptInfoInfoSpecData>, specData);
    PAVU_FIELD(JsonValue, cellData);
    PAVU_FIELD(JsonValue, inWarehouseData);
    PAVU_FIELD(JsonValue, outWarehouseData);
    PAVU_FIELD(Opt<ReceiptInfoInfoRelation>, relation);
    PAVU_FIELD(Opt<core_module::QuantityElement>, outWarehouseNums);  // shipped
    PAVU_FIELD(Opt<core_module::QuantityElement>, receiptNums);       // received
    PAVU_FIELD(JsonValue, outWarehouseStock);
    PAVU_FIELD(JsonValue, inWarehouseStock);

    // The line as a row of the receiving detail. Absent texts show as "--".
    std::string goodsName() const;
    bool isSerialGoods() const;  // received by serial number
    // The row's unit: the line's own when the goods take units per line (unitType 1), else the
    // goods' unit; 0 when that id is absent.
    int64_t unitId() const;
    // In the goods' own unit: no units per line, or the line's unit is the goods' unit.
    bool isGoodsUnit() const;
    // Name and conversion count of the first of the goods' units that is the row's unit.
    std::string unitName() const;
    int64_t unitConversion() const;  // 1 when unknown
    // The text of the goods specification that is the line's.
    std::string specificationText() const;
    std::string specificationCode() const;
    core_module::QuantityElement requestedQuantity() const;
    core_module::QuantityElement shippedQuantity() const;
    core_module::QuantityElement receivedQuantity() const;
    // What a row starts with as received: in an order in transit, goods not received by serial
    // number start with the shipped quantity.
    core_module::QuantityElement startingReceivedQuantity(bool orderInTransit) const;

    static void afterRead(ReceiptInfoInfo& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

// The goods-receipt document of one transfer order.
struct ReceiptInfoEntity {
    PAVU_ENTITY(ReceiptInfoEntity);
    // Values of any kind, null elements included; only the list itself is checked (afterRead).
    PAVU_FIELD(JsonValue, cost);
    PAVU_FIELD(Opt<ReceiptOrderEntity>, form);
    PAVU_FIELD(Opt<List<ReceiptInfoInfo>>, info);
    PAVU_FIELD(Opt<CarrierEntity>, shippingAddress);

    static void afterRead(ReceiptInfoEntity& entity, const json::Json& map);
};

}  // namespace data_module
