/*
 * Maps login methods and sign-in kinds to the numbers they are stored as and back, and reads and
 * writes the remembered login as JSON. The two mappings differ: methods are spelled out case by
 * case, while sign-in kinds use the enum's own values.
 */
#include "user_module/src/application/model/login_po.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace user_module {

// The enumerators themselves count from 0, so a plain cast would give 0 for email instead of 1.
int64_t loginMethodNumber(LoginMethod method) {
    return method == LoginMethod::phone ? 2 : 1;
}

std::optional<LoginMethod> loginMethodOf(int64_t number) {
    if (number == 1) return LoginMethod::email;
    if (number == 2) return LoginMethod::phone;
    return std::nullopt;
}

const char* loginMethodName(LoginMethod method) {
    return method == LoginMethod::phone ? "phone" : "email";
}

int64_t loginTypeNumber(LoginType type) {
    return static_cast<int64_t>(type);
}

std::optional<LoginType> loginTypeOf(int64_t number) {
    // The range is checked before the cast; a new kind appended to LoginType needs this bound
    // raised, or its number reads as none.
    if (number < 0 || number > 2) return std::nullopt;
    return static_cast<LoginType>(number);
}

LoginType readLoginType(int64_t number) {
    return loginTypeOf(number).value_or(LoginType::unknown);
}

nlohmann::ordered_json LoginPo::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["loginName"] = loginName;
    json["loginMethod"] = loginMethod;
    json["country"] = country ? country->toJson() : nlohmann::ordered_json(nullptr);
    return json;
}

LoginPo LoginPo::fromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) throw std::invalid_argument("LoginPo: not an object");
    const auto name = json.find("loginName");
    const auto method = json.find("loginMethod");
    if (name == json.end() || !name->is_string()) throw std::invalid_argument("LoginPo: loginName");
    // 2 passes, while 2.0 and "2" are refused; the number is not matched against the known
    // methods, so 7 is kept as it is.
    if (method == json.end() || !method->is_number_integer())
        throw std::invalid_argument("LoginPo: loginMethod");
    LoginPo po;
    po.loginName = name->get<std::string>();
    po.loginMethod = method->get<int64_t>();
    if (const auto country = json.find("country"); country != json.end() && !country->is_null()) {
        if (!country->is_object()) throw std::invalid_argument("LoginPo: country");
        po.country = data_module::CountryEntity::fromJson(*country);
    }
    return po;
}

}  // namespace user_module
