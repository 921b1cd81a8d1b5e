#pragma once

// The request bodies of the other stock-in and stock-out documents: the list query, the last-cost
// query and the filter and kinds they are built from.

#include "erp_module/src/text/erp_request_date_text.h"

#include <QDateTime>
#include <QString>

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

enum class OtherStockBusinessType { stockIn, surplusRecord, stockOut, shortageRecord };
enum class OtherStockApprovalStatus { pendingApproval, approved };

// 1 for the surplus and shortage records, 0 for plain stock-in and stock-out.
int64_t otherStockBusinessTypeCode(OtherStockBusinessType type);
// A list row's business type on the kind's side: "type" 1 is the count record.
OtherStockBusinessType otherStockBusinessTypeOf(const OtherStockDocumentType& kind,
                                                std::optional<int64_t> code);
// The two business types a list of the kind offers, in order.
std::vector<OtherStockBusinessType> otherStockBusinessTypesOf(const OtherStockDocumentType& kind);
QString otherStockBusinessTypeLabel(OtherStockBusinessType type);
QString otherStockApprovalStatusLabel(OtherStockApprovalStatus status);

// The list filter; every part optional.
struct OtherStockFilterData {
    std::string keyword;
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

    // Every field at its default.
    static const OtherStockFilterData& empty();
    // The ids of the customers, then of the suppliers; records without an id are skipped.
    std::vector<int64_t> partyIds() const;
    std::vector<int64_t> warehouseIds() const;
    // Whether anything narrows the list, the keyword alone included.
    bool isActive() const;
    bool operator==(const OtherStockFilterData& other) const;
    QString toString() const;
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
