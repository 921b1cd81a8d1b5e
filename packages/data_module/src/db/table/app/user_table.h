#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/country_entity.h"
#include "zq_database_kit/src/table/db_table.h"

namespace zq_database_kit {
class DbRow;
}

namespace data_module {

struct UserEntity;
struct UserInfoEntity;

// The sign-in kind: which column besides the login name identifies the user.
enum class LoginMethod { email, phone };

// "email" or "phone" (also "LoginMethod.email" / "LoginMethod.phone"); anything else throws.
LoginMethod loginMethodFromName(std::string_view name);
// "LoginMethod.email" or "LoginMethod.phone".
std::string loginMethodText(LoginMethod method);

// A user row as the quick sign-in reads it. `password` is the stored hashed credential.
struct UserTableVO {
    PAVU_ENTITY(UserTableVO);
    PAVU_FIELD(Opt<std::string>, loginName);
    PAVU_FIELD(Opt<std::string>, phone);
    PAVU_FIELD(Opt<std::string>, email);
    PAVU_FIELD(Opt<std::string>, password);
    PAVU_FIELD(Opt<CountryEntity>, country);

    // A country column that is null or no JSON object reads as no country.
    static UserTableVO fromRow(const zq_database_kit::DbRow& row);
};

// The users who signed in on this device, for signing in again without the network.
class UserTable : public zq_database_kit::NamedTable<UserTable> {
public:
    static constexpr std::string_view kName = "user";
    static const std::string_view kCreateSql;

    // Stores the user of a successful sign-in (replacing the row of the same user id). The
    // credential is kept only as a salted PBKDF2 hash.
    void update(const std::optional<CountryEntity>& country, const std::optional<std::string>& email,
                const std::string& loginName, const std::string& password,
                const std::optional<std::string>& phone, const std::optional<UserEntity>& user);
    // Keeps the user info; its non-empty phone and mail replace the stored ones.
    void updateInfo(int64_t userId, const std::optional<UserInfoEntity>& userInfo);
    void remove(int64_t userId);
    // The offline sign-in: the user whose login name (or phone / e-mail) and credential match.
    std::optional<UserEntity> queryByName(LoginMethod loginMethod, const std::string& loginName,
                                          const std::string& password);
    bool queryExistByName(LoginMethod loginMethod, const std::string& loginName);
    std::optional<UserTableVO> queryByUserId(int64_t userId);
};

}  // namespace data_module
