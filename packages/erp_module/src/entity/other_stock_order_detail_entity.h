#pragma once

// The detail of one other stock-in or stock-out document: a surplus record is a stock-in and a
// shortage record a stock-out document, told apart by the header's "type".

#include "data_module/src/entity/document_header_fields.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/other_stock_order_detail_goods_data.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

struct OtherStockOrderDetailUserData {
    PAVU_ENTITY(OtherStockOrderDetailUserData);
    PAVU_DOCUMENT_USER_FIELDS(Opt<bool>);
};

struct OtherStockOrderDetailLogistic {
    PAVU_ENTITY(OtherStockOrderDetailLogistic);
    PAVU_FIELD(JsonValue, key);
    PAVU_FIELD(JsonValue, number);
};

// The header. "supplierId" belongs to a stock-in, "customerId" to a stock-out document.
struct OtherStockOrderDetailForm {
    PAVU_ENTITY(OtherStockOrderDetailForm);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, supplierId);
    PAVU_FIELD(Opt<int64_t>, customerId);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<QuantityElement>, nums);  // the sum of the lines' quantities
    PAVU_FIELD(Opt<int64_t>, type);          // 1: surplus or shortage record
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, cost);
    PAVU_FIELD(Opt<std::string>, frameId);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<std::string>, personId);
    PAVU_FIELD(Opt<OtherStockOrderDetailUserData>, userData);
    PAVU_FIELD(JsonValue, peopleId);
    PAVU_FIELD(Opt<OtherStockOrderDetailLogistic>, logistic);
    PAVU_FIELD(Opt<List<FileEntity>>, file);
    PAVU_FIELD(Opt<OtherStockOrderDetailField>, field);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(bool, examine) = false;  // true once approved
    PAVU_FIELD(Opt<int64_t>, costStatus);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
};

// One line of the document.
struct OtherStockOrderDetailItem {
    PAVU_ENTITY(OtherStockOrderDetailItem);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, otherInboundOrderId);
    PAVU_FIELD(Opt<int64_t>, outboundOrderId);
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(Opt<int64_t>, goodSpecificsInfoId);
    PAVU_FIELD(Opt<int64_t>, multiUnitInfoId);
    PAVU_FIELD(Opt<std::string>, multiUnitInfoName);  // the unit "nums" is counted in
    PAVU_FIELD(Opt<int64_t>, warehouseId);
    PAVU_FIELD(Opt<std::string>, price);
    PAVU_FIELD(Opt<QuantityElement>, nums);
    PAVU_FIELD(List<std::string>, serial);  // never absent
    PAVU_FIELD(Opt<std::string>, batch);
    PAVU_FIELD(Opt<std::string>, productionDate);
    PAVU_FIELD(Opt<std::string>, productionDateStr);
    PAVU_FIELD(Opt<std::string>, dueDate);
    PAVU_FIELD(Opt<std::string>, expirationDate);
    PAVU_FIELD(Opt<std::string>, dueDateStr);
    PAVU_FIELD(JsonValue, warningDays);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, cost);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<OtherStockOrderDetailRelation>, relation);
    PAVU_FIELD(Opt<OtherStockOrderDetailStr>, str);
    PAVU_FIELD(Opt<OtherStockOrderDetailGoodsData>, goodsData);
    PAVU_FIELD(Opt<OtherStockOrderDetailSpecData>, specData);
    PAVU_FIELD(JsonValue, cellData);
    PAVU_FIELD(Opt<OtherStockOrderDetailWarehouseData>, warehouseData);
};

// The whole document: header, lines and cost lines; the two lists are never absent.
struct OtherStockOrderDetailEntity {
    PAVU_ENTITY(OtherStockOrderDetailEntity);
    PAVU_FIELD(Opt<OtherStockOrderDetailForm>, form);
    PAVU_FIELD(List<OtherStockOrderDetailItem>, info);
    PAVU_FIELD(List<TransferStockOrderDetailCost>, cost);
};

}  // namespace erp_module
