/*
 * Keeps a user's companies as one JSON array in a single row, so the list is written and read as a
 * whole. mutInsert reduces each company to its id and ban flag, and getUserAllCompany parses the
 * text back into UserCompanyVO items. Nothing here catches errors.
 */
#include "data_module/src/db/table/app/user_company_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/entity/company_entity.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace data_module {

PAVU_DEFINE_ENTITY(UserCompanyVO)

using zq_database_kit::DbRow;

const std::string_view UserCompanyTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `user_company` (\n"
    "  `user_id` INTEGER,\n"
    "  `companies` Text,\n"
    "  PRIMARY KEY(`user_id`)\n"
    ")";

void UserCompanyTable::mutInsert(const std::vector<CompanyEntity>& companies, int64_t userId) {
    json::Json list = json::Json::array();
    // These keys are the ones UserCompanyVO reads back, so they must change together with its
    // field names.
    for (const auto& company : companies)
        list.push_back({{"companyId", company.id}, {"isBan", company.isBan}});
    // The conflict on the primary key `user_id` drops the old row, so companies missing from the
    // new list are gone.
    database().insert(kName, DbRow{{"user_id", userId}, {"companies", accountJsonText(list)}},
                      zq_database_kit::ConflictAlgorithm::replace);
}

std::vector<UserCompanyVO> UserCompanyTable::getUserAllCompany(int64_t userId) {
    zq_database_kit::QueryOptions options;
    options.columns = {"companies"};
    options.where = "user_id = ?";
    options.whereArgs = {userId};
    const auto rows = database().query(kName, options);
    if (rows.empty()) return {};
    const auto text = rows.front().value("companies").toText();
    if (!text) throw std::invalid_argument("user_company.companies is null");
    const auto list = zq_json_kit::parseJsonText(*text);
    if (!list.is_array()) throw json::JsonTypeError("user_company.companies is no list");
    std::vector<UserCompanyVO> companies;
    // One item that is no object fails the whole read; no partial list is returned.
    for (const auto& item : list)
        companies.push_back(UserCompanyVO::fromJson(json::requireObject(item, "Map<String, dynamic>")));
    return companies;
}

int UserCompanyTable::deleteUser(int64_t userId) {
    return database().remove(kName, "user_id = ?", {userId});
}

}  // namespace data_module
