#pragma once

#include "data_module/src/entity/country_entity.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace user_module {

// The kind of login name; stored as 1 (e-mail) and 2 (phone).
enum class LoginMethod { email, phone };

// The kind of the last successful sign-in; stored as 0, 1 and 2.
enum class LoginType { unknown, accountPassword, thirdParty };

int64_t loginMethodNumber(LoginMethod method);
// None for a number that is no method.
std::optional<LoginMethod> loginMethodOf(int64_t number);
// The name the sync worker's user queries take: "email" or "phone".
const char* loginMethodName(LoginMethod method);

int64_t loginTypeNumber(LoginType type);
std::optional<LoginType> loginTypeOf(int64_t number);
// A stored sign-in kind read back: any number that is no kind is unknown.
LoginType readLoginType(int64_t number);

// The remembered login of one login method, kept in the encrypted file store.
struct LoginPo {
    std::string loginName;  // as sent: the e-mail, or the dialling code without "+" and the phone
    int64_t loginMethod = 1;
    std::optional<data_module::CountryEntity> country;

    // {"loginName", "loginMethod", "country"}; "country" is null without a country.
    nlohmann::ordered_json toJson() const;
    // Throws when "loginName" is no text or "loginMethod" no whole number; a "country" that is
    // present and not null is read as a country.
    static LoginPo fromJson(const nlohmann::ordered_json& json);

    bool operator==(const LoginPo&) const = default;
};

}  // namespace user_module
