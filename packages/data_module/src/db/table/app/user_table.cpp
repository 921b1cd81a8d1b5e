#include "data_module/src/db/table/app/user_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/db/credential/credential_hash.h"
#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/entity/user_entity.h"
#include "data_module/src/entity/user_info_entity.h"
#include "zq_database_kit/src/database/database.h"

#include <QDebug>

#include <stdexcept>

namespace data_module {

PAVU_DEFINE_ENTITY(UserTableVO)

using zq_database_kit::ConflictAlgorithm;
using zq_database_kit::DbRow;
using zq_database_kit::DbValue;

const std::string_view UserTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `user` (\n"
    "  `user_id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `login_name` Text,\n"
    "  `country` Text,\n"
    "  `phone` Text,\n"
    "  `email` Text,\n"
    "  `password` Text,\n"
    "  `user_base` Text,\n"
    "  `enterprise_meta` Text,\n"
    "  `user_info` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

namespace {

std::string userLoginCondition(LoginMethod method) {
    return method == LoginMethod::phone ? "login_name = ? OR phone = ?" : "login_name = ? OR email = ?";
}

bool userHasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

}  // namespace

LoginMethod loginMethodFromName(std::string_view name) {
    if (name == "phone" || name == "LoginMethod.phone") return LoginMethod::phone;
    if (name == "email" || name == "LoginMethod.email") return LoginMethod::email;
    throw std::invalid_argument("unknown login method: " + std::string(name));
}

std::string loginMethodText(LoginMethod method) {
    return method == LoginMethod::phone ? "LoginMethod.phone" : "LoginMethod.email";
}

UserTableVO UserTableVO::fromRow(const DbRow& row) {
    UserTableVO vo;
    vo.loginName = row.value("login_name").toText();
    vo.phone = row.value("phone").toText();
    vo.email = row.value("email").toText();
    vo.password = row.value("password").toText();
    try {
        const auto country = decodeJsonOrNull(row.value("country"));
        if (country.is_object()) vo.country = CountryEntity::fromJson(country);
    } catch (const std::exception&) {
        // a damaged country is no country
    }
    return vo;
}

void UserTable::update(const std::optional<CountryEntity>& country, const std::optional<std::string>& email,
                       const std::string& loginName, const std::string& password,
                       const std::optional<std::string>& phone, const std::optional<UserEntity>& user) {
    DbRow row{{"login_name", loginName},
              {"password", CredentialHash::hash(password)},
              {"user_id", user ? DbValue(user->userId) : DbValue()},
              {"phone", phone},
              {"email", email},
              {"user_base", accountJsonText(user ? user->toJson() : nullptr)},
              {"country", accountJsonText(country ? country->toJson() : nullptr)}};
    const auto id = database().insert(kName, row, ConflictAlgorithm::replace);
    qDebug().noquote() << QString::fromStdString(loginName + (id >= 1 ? " 用户插入成功" : " 用户插入失败"));
}

void UserTable::updateInfo(int64_t userId, const std::optional<UserInfoEntity>& userInfo) {
    if (!userInfo) return;
    DbRow values{{"user_info", accountJsonText(userInfo->toJson())}};
    if (const auto& record = userInfo->user) {
        if (userHasText(record->phone)) values.set("phone", *record->phone);
        if (userHasText(record->mail)) values.set("email", *record->mail);
    }
    database().update(kName, values, "user_id = ?", {userId}, ConflictAlgorithm::replace);
}

void UserTable::remove(int64_t userId) {
    database().remove(kName, "user_id = ?", {userId});
}

std::optional<UserEntity> UserTable::queryByName(LoginMethod loginMethod, const std::string& loginName,
                                                 const std::string& password) {
    // The credential is checked here, not in SQL: the column holds a salted hash.
    zq_database_kit::QueryOptions options;
    options.where = userLoginCondition(loginMethod);
    options.whereArgs = {loginName, loginName};
    for (const auto& row : database().query(kName, options)) {
        const auto stored = row.value("password").toText().value_or("");
        bool matches = CredentialHash::verify(stored, password);
        if (!matches && CredentialHash::equalsLegacy(stored, password)) {
            // a row of an older build: accepted once, then kept only as a hash
            matches = true;
            database().update(kName, {{"password", CredentialHash::hash(password)}}, "user_id = ?",
                              {row.value("user_id")});
        }
        if (!matches) continue;
        const auto base = decodeJsonOrNull(row.value("user_base"));
        if (base.is_null()) return std::nullopt;
        return fromJsonAsT<UserEntity>(base);
    }
    qDebug().noquote() << QString::fromStdString(
        "查询用户名失败: loginMethod[" + loginMethodText(loginMethod) + "], loginName[" + loginName + "]");
    return std::nullopt;
}

bool UserTable::queryExistByName(LoginMethod loginMethod, const std::string& loginName) {
    zq_database_kit::QueryOptions options;
    options.columns = {"user_id"};
    options.where = userLoginCondition(loginMethod);
    options.whereArgs = {loginName, loginName};
    return database().queryFirst(kName, std::move(options)).has_value();
}

std::optional<UserTableVO> UserTable::queryByUserId(int64_t userId) {
    zq_database_kit::QueryOptions options;
    options.where = "user_id = ?";
    options.whereArgs = {userId};
    const auto row = database().queryFirst(kName, std::move(options));
    if (!row) {
        qDebug().noquote() << QString::fromStdString("查询用户名失败 " + std::to_string(userId));
        return std::nullopt;
    }
    return UserTableVO::fromRow(*row);
}

}  // namespace data_module
