#include "data_module/src/db/table/enterprise/company_config_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/config/company_config.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

#include <array>
#include <stdexcept>

namespace data_module {

const std::string_view CompanyConfigTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `company` (\n"
    "  `id` Text PRIMARY KEY,\n"
    "  `mandatory_inventory_verification` INTEGER DEFAULT 0,\n"
    "  `limit_price_setting` INTEGER DEFAULT 0,\n"
    "  `cus_info_verification` INTEGER DEFAULT 0,\n"
    "  `pos_transfer_receive` INTEGER DEFAULT 0,\n"
    "  `salesman_info_verification` INTEGER DEFAULT 0,\n"
    "  `allow_future_date` INTEGER DEFAULT 0,\n"
    "  `zero_price_sale_allowed` INTEGER DEFAULT 0,\n"
    "  `pos_customer_credit_enabled` INTEGER DEFAULT 0,\n"
    "  `auto_authorize_customer_credit` INTEGER DEFAULT 0,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

namespace {

// The nine flags a configuration must carry to be stored.
constexpr std::array<const char*, 9> kCompanyConfigFlagKeys = {
    "mandatoryInventoryVerification", "limitPriceSetting", "cusInfoVerification",  "posTransferReceive",
    "salesmanInfoVerification",       "allowFutureDate",   "zeroPriceSaleAllowed", "posCustomerCreditEnabled",
    "autoAuthorizeCustomerCredit"};

// The row's values; throws when a flag is missing or the map does not read.
zq_database_kit::DbRow companyConfigRow(const std::string& companyId, const json::Json& config) {
    if (!config.is_object()) throw std::invalid_argument("company configuration: not a map");
    for (const char* key : kCompanyConfigFlagKeys) {
        const auto found = config.find(key);
        if (found == config.end() || found->is_null())
            throw std::invalid_argument(std::string("company configuration without ") + key);
    }
    const auto entity = fromJsonAsT<CompanyConfigEntity>(config);
    if (!entity) throw std::invalid_argument("company configuration does not read");
    zq_database_kit::DbRow row{{"id", companyId}};
    for (const auto& [column, value] : companyConfigColumns(*entity)) row.set(column, value);
    return row;
}

}  // namespace

bool CompanyConfigTable::upsert(const std::string& companyId, const json::Json& config) {
    const auto done = zq_database_kit::runDbSafely([&]() -> bool {
        const auto row = companyConfigRow(companyId, config);
        auto& db = database();
        zq_database_kit::QueryOptions existing;
        existing.where = "id = ?";
        existing.whereArgs = {companyId};
        if (db.query(kName, existing).empty()) {
            db.insert(kName, row);
        } else {
            db.update(kName, row, "id = ?", {companyId});
        }
        return true;
    });
    return done.value_or(false);
}

bool CompanyConfigTable::queryFlag(const std::string& companyId, std::string_view column) {
    const auto on = zq_database_kit::runDbSafely([&]() -> bool {
        zq_database_kit::QueryOptions options;
        // one switch of a wide row, asked on every scan
        options.columns = {std::string(column)};
        options.where = "id = ?";
        options.whereArgs = {companyId};
        const auto rows = database().query(kName, options);
        if (rows.empty()) return false;
        const auto value = rows.front().value(column).toInt();
        return value && isSwitchOn(*value);
    });
    return on.value_or(false);
}

InventoryVerify CompanyConfigTable::queryMandatoryInventoryVerification(const std::string& companyId) {
    const auto mode = zq_database_kit::runDbSafely([&]() -> std::optional<InventoryVerify> {
        zq_database_kit::QueryOptions options;
        options.where = "id = ?";
        options.whereArgs = {companyId};
        const auto rows = database().query(kName, options);
        if (rows.empty()) return std::nullopt;
        const auto code = rows.front().value("mandatory_inventory_verification").toInt();
        const auto found = code ? inventoryVerifyOf(*code) : std::nullopt;
        if (!found) {
            throw std::out_of_range("mandatory_inventory_verification: no mode has the code " +
                                    (code ? std::to_string(*code) : std::string("null")));
        }
        return found;
    });
    return mode.value_or(InventoryVerify::always);
}

bool CompanyConfigTable::upsert(const std::string& companyId, const CompanyConfigEntity& config) {
    return upsert(companyId, config.toJson());
}

}  // namespace data_module
