#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_field.h"

namespace data_module {

using core_module::QuantityElement;

// The stock of one goods specification in one store warehouse.
struct StockEntity {
    PAVU_ENTITY(StockEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, warehouseId);
    PAVU_FIELD(Opt<std::string>, storeName);
    PAVU_FIELD(Opt<int64_t>, storeId);
    PAVU_FIELD(Opt<std::string>, warehouseName);
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(Opt<int64_t>, goodSpecificsInfoId);
    PAVU_FIELD(Opt<std::string>, goodSpecificsInfoName);
    PAVU_FIELD(Opt<int64_t>, multiUnitInfoId);
    PAVU_FIELD(Opt<QuantityElement>, nums);
    PAVU_FIELD(Opt<QuantityElement>, reservedStockCount);
    PAVU_FIELD(Opt<QuantityElement>, availableStockCount);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<QuantityElement>, inTransitStock);
};

// A document that holds part of a specification's stock reserved.
struct StockCherryReservedStockDocList {
    PAVU_ENTITY(StockCherryReservedStockDocList);
    PAVU_FIELD(Opt<std::string>, type);  // WM_TRANSFERS_ORDER, POS_SALE_ORDER or SO_SALE_ORDER
    PAVU_FIELD(int64_t, documentId) = 0;
    PAVU_FIELD(Opt<std::string>, documentNo);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(int64_t, nums) = 0;  // a count, not a quantity
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtCreateStr);
};

// The stock of a specification checked against a sale before it is settled. The cart fills
// goodsName, goodSpecificsInfoName and reqNums from its own lines after reading.
struct StockCherryEntity {
    PAVU_ENTITY(StockCherryEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(Opt<std::string>, storeName);
    PAVU_FIELD(Opt<int64_t>, warehouseId);
    PAVU_FIELD(Opt<std::string>, warehouseName);
    PAVU_FIELD(int64_t, goodsId) = 0;
    PAVU_FIELD(int64_t, goodSpecificsInfoId) = 0;
    PAVU_FIELD(Opt<std::string>, goodsName);
    PAVU_FIELD(Opt<std::string>, goodSpecificsInfoName);
    PAVU_FIELD(Opt<int64_t>, multiUnitInfoId);
    PAVU_FIELD(QuantityElement, reqNums);
    PAVU_FIELD(QuantityElement, nums);
    PAVU_FIELD(QuantityElement, reservedStockCount);
    PAVU_FIELD(QuantityElement, availableStockCount);
    PAVU_FIELD(QuantityElement, inTransitStock);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtModified);
    PAVU_FIELD(Opt<List<StockCherryReservedStockDocList>>, reservedStockDocList);
};

}  // namespace data_module
