#pragma once

#include <string>
#include <string_view>

#include "data_module/generated/json/json_value.h"
#include "data_module/src/entity/inventory_verify.h"
#include "zq_database_kit/src/table/db_table.h"

namespace data_module {
struct CompanyConfigEntity;

// The configuration flags of each company (0 or 1), one row per company id.
class CompanyConfigTable : public zq_database_kit::NamedTable<CompanyConfigTable> {
public:
    static constexpr std::string_view kName = "company";
    static const std::string_view kCreateSql;

    // The configuration map as the server sent it: every one of the nine flags must be there,
    // else nothing is stored and the failure is logged. Updates the company's row or inserts it.
    // Guarded: false on a failure.
    bool upsert(const std::string& companyId, const json::Json& config);
    bool upsert(const std::string& companyId, const CompanyConfigEntity& config);

    // Whether the company's switch `column` holds exactly 1. Guarded: a missing row, null, any
    // other number and a failure (logged) are off.
    bool queryFlag(const std::string& companyId, std::string_view column);
    // The company's stock-check mode. Guarded: `always` for a missing row, and for a stored code
    // (null included) that no mode has, which is logged as a failure.
    InventoryVerify queryMandatoryInventoryVerification(const std::string& companyId);
};

}  // namespace data_module
