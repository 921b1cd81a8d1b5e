#include "data_module/src/db/table/app/company_table.h"

#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/entity/company_entity.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

#include <nlohmann/json.hpp>

namespace data_module {

using zq_database_kit::Database;
using zq_database_kit::DbRow;

const std::string_view CompanyTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `company` (\n"
    "  `id` Text PRIMARY KEY,\n"
    "  `enterprise_id` INTEGER NOT NULL,\n"
    "  `company_name` Text NOT NULL,\n"
    "  `country_id` INTEGER,\n"
    "  `company_logo_image` Text,\n"
    "  `language_id` INTEGER,\n"
    "  `language_name` Text,\n"
    "  `is_ban` INTEGER DEFAULT 0,\n"
    "  `currency_symbol` Text,\n"
    "  `currency_code` Text,\n"
    "  `format` Text,\n"
    "  `date_format` Text,\n"
    "  `multi_currency` INTEGER DEFAULT 0,\n"
    "  `decimal_places` INTEGER,\n"
    "  `financial_start` TEXT,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

namespace {

// Column and the key the entity reads it back under.
const std::vector<std::pair<const char*, const char*>> kCompanyColumnKeys = {
    {"id", "id"},
    {"enterprise_id", "enterpriseId"},
    {"company_name", "companyName"},
    {"country_id", "countryId"},
    {"company_logo_image", "companyLogoImage"},
    {"language_id", "languageId"},
    {"language_name", "languageName"},
    {"is_ban", "isBan"},
    {"currency_symbol", "currencySymbol"},
    {"currency_code", "currencyCode"},
    {"format", "fromat"},
    {"date_format", "dateFormat"},
    {"decimal_places", "decimalPlaces"},
    {"financial_start", "financialStart"},
    {"multi_currency", "multiCurrency"},
};

}  // namespace

DbRow CompanyTable::toRow(const CompanyEntity& company) {
    return DbRow{{"id", company.id},
                 {"enterprise_id", company.enterpriseId},
                 {"company_name", company.companyName},
                 {"country_id", company.countryId},
                 {"company_logo_image", company.companyLogoImage},
                 {"language_id", company.languageId},
                 {"language_name", company.languageName},
                 {"is_ban", company.isBan},
                 {"currency_symbol", company.currencySymbol},
                 {"currency_code", company.currencyCode},
                 {"format", company.fromat},
                 {"date_format", company.dateFormat},
                 {"decimal_places", company.decimalPlaces},
                 {"financial_start", company.financialStart},
                 {"multi_currency", company.multiCurrency}};
}

CompanyEntity CompanyTable::fromRow(const DbRow& row) {
    return CompanyEntity::fromJson(accountRowMap(row, kCompanyColumnKeys));
}

bool CompanyTable::mutInsert(const std::vector<CompanyEntity>& companies) {
    const auto done = zq_database_kit::runInTransactionSafely(
        [&](Database& db) {
            for (const auto& company : companies) {
                const auto row = toRow(company);
                zq_database_kit::QueryOptions existing;
                existing.columns = {"id"};
                existing.where = "id = ?";
                existing.whereArgs = {company.id};
                if (db.query(kName, existing).empty())
                    db.insert(kName, row);
                else
                    db.update(kName, row, "id = ?", {company.id});
            }
        },
        *this);
    return done;
}

std::vector<CompanyEntity> CompanyTable::queryByEnterpriseId(int64_t enterpriseId) {
    zq_database_kit::QueryOptions options;
    options.where = "enterprise_id = ?";
    options.whereArgs = {enterpriseId};
    std::vector<CompanyEntity> companies;
    for (const auto& row : database().query(kName, options)) companies.push_back(fromRow(row));
    return companies;
}

std::vector<CompanyEntity> CompanyTable::queryByEnterpriseIds(const std::vector<int64_t>& enterpriseIds) {
    if (enterpriseIds.empty()) return {};  // "in ()" names no enterprise: nothing to ask
    zq_database_kit::QueryOptions options;
    std::string marks;
    for (std::size_t i = 0; i < enterpriseIds.size(); ++i) marks += i == 0 ? "?" : ",?";
    options.where = "enterprise_id in (" + marks + ")";
    for (auto id : enterpriseIds) options.whereArgs.emplace_back(id);
    std::vector<CompanyEntity> companies;
    for (const auto& row : database().query(kName, options)) companies.push_back(fromRow(row));
    return companies;
}

}  // namespace data_module
