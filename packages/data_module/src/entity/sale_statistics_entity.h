#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_field.h"

namespace data_module {

// Sales figures of the chart dashboard. Amounts (the *Amt keys, retailPrice) come as JSON
// numbers and are held as exact decimal text; they are written back as JSON numbers.

// The key figures of one date range.
struct SaleStatisticsInfo {
    PAVU_ENTITY(SaleStatisticsInfo);
    PAVU_FIELD(Opt<std::string>, productActualAmt);  // sales amount including tax
    PAVU_FIELD(Opt<int64_t>, productCnt);
    PAVU_FIELD(Opt<int64_t>, orderCnt);
    PAVU_FIELD(Opt<std::string>, returnProductActualAmt);
    PAVU_FIELD(Opt<int64_t>, returnProductCnt);
    PAVU_FIELD(Opt<int64_t>, returnOrderCnt);
    PAVU_FIELD(Opt<std::string>, netProductActualAmt);  // sales minus refunds
    PAVU_FIELD(Opt<std::string>, avgProductActualAmt);
    PAVU_FIELD(Opt<int64_t>, netProductCnt);
    PAVU_FIELD(Opt<int64_t>, trdCusCnt);
    PAVU_FIELD(Opt<int64_t>, trdNewCusCnt);

    static void afterRead(SaleStatisticsInfo& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

// The figures of the chosen range and of the period before it.
struct SaleStatisticsEntity {
    PAVU_ENTITY(SaleStatisticsEntity);
    PAVU_FIELD(Opt<SaleStatisticsInfo>, current);
    PAVU_FIELD(Opt<SaleStatisticsInfo>, previous);
};

// The figures of one period of the sales trend.
struct SalesPeriodEntity {
    PAVU_ENTITY(SalesPeriodEntity);
    PAVU_FIELD(Opt<std::string>, period);
    PAVU_FIELD(Opt<std::string>, productActualAmt);
    PAVU_FIELD(Opt<int64_t>, productCnt);
    PAVU_FIELD(Opt<int64_t>, orderCnt);
    PAVU_FIELD(Opt<std::string>, avgProductActualAmt);
    PAVU_FIELD(Opt<std::string>, returnProductActualAmt);
    PAVU_FIELD(Opt<int64_t>, returnProductCnt);
    PAVU_FIELD(Opt<int64_t>, returnOrderCnt);
    PAVU_FIELD(Opt<std::string>, netProductActualAmt);
    PAVU_FIELD(Opt<int64_t>, netProductCnt);
    PAVU_FIELD(Opt<int64_t>, trdCusCnt);
    PAVU_FIELD(Opt<int64_t>, trdNewCusCnt);

    static void afterRead(SalesPeriodEntity& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

// The sales of one customer in the range.
struct SalesCustomerEntity {
    PAVU_ENTITY(SalesCustomerEntity);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<std::string>, userName);
    PAVU_FIELD(Opt<std::string>, productActualAmt);

    static void afterRead(SalesCustomerEntity& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

// The sales of one goods specification; its counts are quantities.
struct SalesProductEntity {
    PAVU_ENTITY(SalesProductEntity);
    PAVU_FIELD(Opt<int64_t>, spuId);
    PAVU_FIELD(Opt<std::string>, spuCode);
    PAVU_FIELD(Opt<std::string>, spuName);
    PAVU_FIELD(Opt<int64_t>, spuType);
    PAVU_FIELD(Opt<int64_t>, skuId);
    PAVU_FIELD(Opt<std::string>, skuCode);
    PAVU_FIELD(Opt<std::string>, skuName);
    PAVU_FIELD(Opt<std::string>, skuAttributeValue);
    PAVU_FIELD(Opt<std::string>, categoryName);
    PAVU_FIELD(Opt<std::string>, mainImg);
    PAVU_FIELD(Opt<std::string>, unitName);
    PAVU_FIELD(Opt<int64_t>, productTag);  // 1 low stock, 2 inactive, 3 both
    PAVU_FIELD(Opt<std::string>, retailPrice);
    PAVU_FIELD(core_module::QuantityElement, stockCnt);
    PAVU_FIELD(Opt<std::string>, productActualAmt);
    PAVU_FIELD(core_module::QuantityElement, productCnt);
    PAVU_FIELD(Opt<std::string>, returnProductActualAmt);
    PAVU_FIELD(core_module::QuantityElement, returnProductCnt);
    PAVU_FIELD(Opt<std::string>, netProductActualAmt);
    PAVU_FIELD(core_module::QuantityElement, netProductCnt);

    // The server decides the flags; values other than 1, 2 and 3 carry none.
    bool isLowStock() const { return productTag && (*productTag == 1 || *productTag == 3); }
    bool isInactive() const { return productTag && (*productTag == 2 || *productTag == 3); }

    static void afterRead(SalesProductEntity& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

}  // namespace data_module
