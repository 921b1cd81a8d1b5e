#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include "data_module/generated/json/json_value.h"
#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// The stored rule of a company ("saleOrderRule", "returnOrderRule"; none for an empty meta) and its
// retail number.
struct StoredOrderRule {
    std::optional<json::Json> rule;
    std::optional<int64_t> retailNumber;
};

// The document-number rules of the companies, one row per company.
class OrderNumberTable : public zq_database_kit::NamedTable<OrderNumberTable> {
public:
    static constexpr std::string_view kName = "orderNumber";
    static const std::string_view kCreateSql;

    // Stores the company's rule ("saleOrderRule", "returnOrderRule") as its JSON text in "meta";
    // "retail_number" keeps its value. Not guarded: a failure reaches the caller.
    void upsert(const std::string& companyId, const json::Json& rule);
    // Not guarded: none without a row of the company; a meta that is not JSON throws.
    std::optional<StoredOrderRule> queryRule(const std::string& companyId);
    // Drops the company's row (a rule that can't be read, before it is pulled again).
    void removeRule(const std::string& companyId);
};

}  // namespace data_module
