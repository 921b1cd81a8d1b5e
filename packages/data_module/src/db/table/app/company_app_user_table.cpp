#include "data_module/src/db/table/app/company_app_user_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

#include <nlohmann/json.hpp>

#include <QDebug>

namespace data_module {

using zq_database_kit::Database;
using zq_database_kit::DbRow;

const std::string_view CompanyAppUserTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `company_app_user` (\n"
    "  `user_id` INTEGER,\n"
    "  `enterprise_id` INTEGER NOT NULL,\n"
    "  `company_id` Text NOT NULL,\n"
    "  `application` Text,\n"
    "  `user_info` Text NOT NULL,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  PRIMARY KEY(`user_id`, `enterprise_id`, `company_id`)\n"
    ")";

DbRow CompanyAppUserTable::toRow(const AppUserInfoPermissionEntity& record, int64_t userId) {
    json::Json applications = json::Json::array();
    for (const auto& application : record.applicationVOList) applications.push_back(application.toJson());
    return DbRow{{"user_id", userId},
                 {"enterprise_id", record.enterpriseId},
                 {"company_id", record.companyId},
                 {"application", accountJsonText(applications)},
                 {"user_info", accountJsonText(record.userInfo.get().toJson())}};
}

AppUserInfoPermissionEntity CompanyAppUserTable::fromRow(const DbRow& row) {
    AppUserInfoPermissionEntity record;
    record.enterpriseId = row.value("enterprise_id").toInt().value_or(0);
    const auto companyId = accountColumnJson(row.value("company_id"));
    record.companyId = companyId.is_null() ? std::string() : json::textForm(companyId);
    try {
        const auto applications = decodeJsonOrNull(row.value("application"));
        if (!applications.is_null()) {
            if (!applications.is_array()) throw json::JsonTypeError("application is no list");
            for (const auto& application : applications)
                record.applicationVOList.push_back(
                    ApplicationEntity::fromJson(json::requireObject(application, "Map<String, dynamic>")));
        }
    } catch (const std::exception& e) {
        qDebug().noquote() << "company_app_user application:" << e.what();
        record.applicationVOList.clear();
    }
    const auto userInfo = decodeJsonOrNull(row.value("user_info"));
    record.userInfo = UserInfoEntity::fromJson(json::requireObject(userInfo, "Map<String, dynamic>"));
    return record;
}

bool CompanyAppUserTable::mutInsert(const std::vector<AppUserInfoPermissionEntity>& records, int64_t userId) {
    const auto done = zq_database_kit::runInTransactionSafely(
        [&](Database& db) {
            db.remove(kName, "user_id = ?", {userId});
            for (const auto& record : records) {
                try {
                    db.insert(kName, toRow(record, userId), zq_database_kit::ConflictAlgorithm::replace);
                } catch (const std::exception&) {
                    // a record that cannot be stored (no company or user info) is left out
                }
            }
        },
        *this);
    return done;
}

std::vector<AppUserInfoPermissionEntity> CompanyAppUserTable::selectByEnterpriseIdCompanyId(
    int64_t enterpriseId, const std::string& companyId, int64_t userId) {
    zq_database_kit::QueryOptions options;
    options.where = "enterprise_id = ? and company_id = ? and user_id = ?";
    options.whereArgs = {enterpriseId, companyId, userId};
    std::vector<AppUserInfoPermissionEntity> records;
    for (const auto& row : database().query(kName, options)) records.push_back(fromRow(row));
    return records;
}

}  // namespace data_module
