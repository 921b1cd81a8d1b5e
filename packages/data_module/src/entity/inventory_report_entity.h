#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_field.h"

namespace data_module {

// One stock movement of an item (the desktop detail table binds its columns to the written keys).
struct InventoryReportDetailFormPcEntity {
    PAVU_ENTITY(InventoryReportDetailFormPcEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, goodStockId);
    PAVU_FIELD(Opt<std::string>, type);  // document type code
    PAVU_FIELD(Opt<std::string>, model);
    PAVU_FIELD(Opt<int64_t>, documentId);
    PAVU_FIELD(Opt<std::string>, documentNo);
    PAVU_FIELD(Opt<int64_t>, info);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<int64_t>, direction);  // operation type code
    PAVU_FIELD(Opt<std::string>, price);  // exact decimal text, written as a number
    PAVU_FIELD(Opt<core_module::QuantityElement>, nums);
    PAVU_FIELD(Opt<core_module::QuantityElement>, total);
    PAVU_FIELD(Opt<int64_t>, warehouseId);
    PAVU_FIELD(Opt<std::string>, warehouseName);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtCreateStr);
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(Opt<int64_t>, goodSpecificsInfoId);

    static void afterRead(InventoryReportDetailFormPcEntity& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

// The stock of one specification and unit of an item.
struct InventoryReportDetailSkuDetailList {
    PAVU_ENTITY(InventoryReportDetailSkuDetailList);
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(Opt<int64_t>, goodSpecificsInfoId);
    PAVU_FIELD(Opt<std::string>, goodSpecificsInfoName);
    PAVU_FIELD(Opt<int64_t>, multiUnitInfoId);
    PAVU_FIELD(Opt<std::string>, multiUnitInfoName);
    PAVU_FIELD(Opt<core_module::QuantityElement>, nums);
    PAVU_FIELD(Opt<core_module::QuantityElement>, availableStockCount);
    PAVU_FIELD(Opt<core_module::QuantityElement>, reservedStockCount);
    PAVU_FIELD(Opt<core_module::QuantityElement>, inTransitStock);
};

// An item's name, pictures and stock per specification and unit.
struct InventoryReportDetailEntity {
    PAVU_ENTITY(InventoryReportDetailEntity);
    PAVU_FIELD(Opt<std::string>, goodsName);
    PAVU_FIELD(Opt<List<std::string>>, img);
    PAVU_FIELD(Opt<List<InventoryReportDetailSkuDetailList>>, skuDetailList);
};

// An item's stock in one warehouse; every quantity holds a value (zero by default).
struct InventoryReportWarehouseStockList {
    PAVU_ENTITY(InventoryReportWarehouseStockList);
    PAVU_FIELD(JsonValue, id);
    PAVU_FIELD(Opt<int64_t>, warehouseId);
    PAVU_FIELD(Opt<std::string>, warehouseName);
    PAVU_FIELD(core_module::QuantityElement, nums);
    PAVU_FIELD(core_module::QuantityElement, availableStockCount);
    PAVU_FIELD(core_module::QuantityElement, reservedStockCount);
    PAVU_FIELD(core_module::QuantityElement, isOutStock);  // a quantity on the wire, not a flag
    PAVU_FIELD(core_module::QuantityElement, inTransitStock);
};

// One row of the store inventory report: an item's stock summed over the store's warehouses.
struct InventoryReportEntity {
    PAVU_ENTITY(InventoryReportEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<List<int64_t>>, idList);
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(Opt<int64_t>, goodSpecificsInfoId);
    PAVU_FIELD(Opt<std::string>, goodsName);
    PAVU_FIELD(Opt<std::string>, goodsNo);
    PAVU_FIELD(Opt<std::string>, specName);
    PAVU_FIELD(Opt<std::string>, categoryName);
    PAVU_FIELD(Opt<std::string>, brandName);
    PAVU_FIELD(Opt<std::string>, unitName);
    PAVU_FIELD(core_module::QuantityElement, sumNums);
    PAVU_FIELD(core_module::QuantityElement, sumAvailableStockCount);
    PAVU_FIELD(core_module::QuantityElement, sumReservedStockCount);
    PAVU_FIELD(Opt<std::string>, goodsImg);
    PAVU_FIELD(Opt<std::string>, operation);
    PAVU_FIELD(Opt<List<InventoryReportWarehouseStockList>>, warehouseStockList);
};

}  // namespace data_module
