#pragma once

// The request bodies of the other stock-in and stock-out documents: the list query, the last-cost
// query and the filter and kinds they are built from.

#include "erp_module/src/text/erp_request_date_text.h"

#include <QDateTime>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

struct CustomerEntity;
struct SupplierRecordEntity;
struct WarehouseEntity;

// Stock-in side: stock-in and surplus records.
struct OtherStockInDocumentType {
    bool operator==(const OtherStockInDocumentType&) const = default;
};
// Stock-out side: stock-out and shortage records.
struct OtherStockOutDocumentType {
    bool operator==(const OtherStockOutDocumentType&) const = default;
};
using OtherStockDocumentType = std::variant<OtherStockInDocumentType, OtherStockOutDocumentType>;

bool isOtherStockIn(const OtherStockDocumentType& type);
// "otherInboundOrder" or "otherOutboundOrder": the path segment of the side's operations.
std::string otherStockPathSegment(const OtherStockDocumentType& type);
// The numbering module of a new document of the side.
std::string otherStockNumberModule(const OtherStockDocumentType& type);

enum class OtherStockBusinessType { stockIn, stockOut, surplusRecord, shortageRecord };
enum class OtherStockApprovalStatus { pendingApproval, approved };

// The list filter; every part optional.
struct OtherStockFilterData {
    std::optional<std::string> keyword;
    std::vector<CustomerEntity> customers;
    std::vector<SupplierRecordEntity> suppliers;
    std::vector<WarehouseEntity> warehouses;
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    std::optional<OtherStockBusinessType> businessType;
    std::optional<OtherStockApprovalStatus> approvalStatus;

    OtherStockFilterData();
    ~OtherStockFilterData();
    OtherStockFilterData(const OtherStockFilterData&);
    OtherStockFilterData& operator=(const OtherStockFilterData&);
};

// The list query of one side; the same body asks for the list's totals.
struct OtherStockListVo {
    OtherStockDocumentType documentType;
    int64_t page = 1;
    int64_t size = 20;
    OtherStockFilterData filter;

    OtherStockListVo(OtherStockDocumentType type, int64_t page, OtherStockFilterData filter = {});
    nlohmann::ordered_json toJson() const;
};

// One line that lacks a unit cost.
struct OtherStockLastCostItemVo {
    int64_t warehouseId = 0;
    int64_t goodSpecificsInfoId = 0;
    int64_t multiUnitInfoId = 0;

    nlohmann::ordered_json toJson() const;
};

struct OtherStockLastCostVo {
    std::vector<OtherStockLastCostItemVo> lastCosts;
    int64_t direction = 0;  // 1 stock-in, 0 stock-out

    static OtherStockLastCostVo of(bool stockIn, std::vector<OtherStockLastCostItemVo> items);
    nlohmann::ordered_json toJson() const;
};

}  // namespace erp_module
