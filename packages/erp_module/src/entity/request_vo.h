#pragma once

// Small request bodies of the ERP endpoints, written by hand because their shape is fixed by the
// endpoint rather than by a record: key order as the server reads them. Fields that take any JSON
// value are JsonValue, null meaning unset.

#include "zq_json_kit/src/json_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct SkuItem;

// The prices of chosen SKUs for one customer ("crmAppSkuInfo").
struct SkuInfoVo {
    struct Info {
        int64_t skuId = 0;
        int64_t goodUnitId = 0;
    };
    int64_t customerId = 0;
    std::vector<Info> skuUnitList;  // in the order of the document lines

    static SkuInfoVo fromLines(int64_t customerId, const std::vector<SkuItem>& lines);
    nlohmann::ordered_json toJson() const;
};

// One stock question: a goods specification in one unit and one warehouse.
struct GoodsStockVo {
    int64_t goodSpecificsInfoId = 0;
    int64_t multiUnitInfoId = 0;
    int64_t warehouseId = 0;

    nlohmann::ordered_json toJson() const;
};

// The supplier selector's page; one supplier is looked up by "id" on page 1.
struct SupplierListVO {
    int64_t page = 1;
    int64_t size = 20;
    std::optional<std::string> query;
    zq_json_kit::JsonValue id;

    nlohmann::ordered_json toJson() const;
};

// The customer list's filter; unset filters are left out of the body.
struct CustomerListVo {
    int64_t page = 1;
    int64_t size = 20;
    std::optional<std::string> appQuery;
    zq_json_kit::JsonValue state;
    std::optional<std::vector<int64_t>> priceGradeId;
    zq_json_kit::JsonValue auditStatus;
    zq_json_kit::JsonValue orderPlace;
    zq_json_kit::JsonValue visit;
    std::optional<int64_t> isIgnoreCustomerScope;

    nlohmann::ordered_json toJson() const;
};

// Which visit of a salesman at a buyer is asked about; unset keys go as null.
struct TaskStatusReq {
    std::string comBuyerId;
    std::optional<int64_t> mainTaskId;
    std::optional<int64_t> mainTaskRuleId;
    zq_json_kit::JsonValue salesmanId;  // as the caller holds it

    nlohmann::ordered_json toJson() const;
};

}  // namespace erp_module
