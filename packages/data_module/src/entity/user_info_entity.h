/*
 * Declares the account record and the wider user information that nests it beside the chosen
 * company. Every field is either optional or an untyped JsonValue, so code that reads one must
 * handle absence or check the JSON kind first. AppUserInfoPermissionEntity embeds the outer record
 * once per company, so a change here reaches that record too.
 */
#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/company_entity.h"

namespace data_module {

// The account record of the signed-in user.
struct UserInfo {
    PAVU_ENTITY(UserInfo);
    // UserRegisterEntity lists these keys again with its own types; a key changed here does not
    // change there.
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, username);
    PAVU_FIELD(Opt<std::string>, password);
    PAVU_FIELD(Opt<std::string>, phone);
    PAVU_FIELD(Opt<std::string>, phoneEncode);
    PAVU_FIELD(Opt<int64_t>, userStatus);
    PAVU_FIELD(Opt<int64_t>, isDeleted);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtModified);
    PAVU_FIELD(Opt<int64_t>, usernameModified);
    PAVU_FIELD(Opt<int64_t>, passwordModified);
    PAVU_FIELD(Opt<int64_t>, systemType);
    PAVU_FIELD(Opt<std::string>, countryCode);
    PAVU_FIELD(Opt<int64_t>, countryId);
    PAVU_FIELD(Opt<std::string>, originalUsername);
    PAVU_FIELD(Opt<std::string>, originalPhone);
    // Untyped, unlike phoneEncode above, so it cannot be read as text directly.
    PAVU_FIELD(JsonValue, originalPhoneEncode);
    PAVU_FIELD(Opt<std::string>, mail);
    PAVU_FIELD(Opt<std::string>, telCode);
    PAVU_FIELD(Opt<std::string>, flag);
    PAVU_FIELD(Opt<int64_t>, lastAppId);
};

// The signed-in user's information: account, permission codes, roles, chosen company.
struct UserInfoEntity {
    PAVU_ENTITY(UserInfoEntity);
    PAVU_FIELD(Opt<UserInfo>, user);
    PAVU_FIELD(JsonValue, subUser);
    // An absent list stays distinct from an empty one.
    PAVU_FIELD(Opt<List<std::string>>, permissions);
    PAVU_FIELD(JsonValue, roles);
    PAVU_FIELD(JsonValue, accountId);
    PAVU_FIELD(Opt<int64_t>, isSuper);
    PAVU_FIELD(Opt<int64_t>, isBackend);
    PAVU_FIELD(JsonValue, application);
    PAVU_FIELD(Opt<CompanyEntity>, company);
    PAVU_FIELD(JsonValue, nameMap);
    PAVU_FIELD(Opt<std::string>, salesmanId);
    PAVU_FIELD(Opt<JsonMap>, salesman);
    PAVU_FIELD(Opt<std::string>, headImg);
    PAVU_FIELD(Opt<int64_t>, isOnboarding);
};

}  // namespace data_module
