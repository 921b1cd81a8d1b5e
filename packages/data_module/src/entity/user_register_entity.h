#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// The account record as the sign-up's profile step reads it: the keys of UserInfo, several of
// them untyped, and two more.
struct UserRegisterEntity {
    PAVU_ENTITY(UserRegisterEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, username);
    PAVU_FIELD(Opt<std::string>, password);
    PAVU_FIELD(Opt<std::string>, phone);
    PAVU_FIELD(JsonValue, phoneEncode);
    PAVU_FIELD(JsonValue, userStatus);
    PAVU_FIELD(JsonValue, isDeleted);
    PAVU_FIELD(JsonValue, gmtCreate);
    PAVU_FIELD(JsonValue, gmtModified);
    PAVU_FIELD(JsonValue, usernameModified);
    PAVU_FIELD(JsonValue, passwordModified);
    PAVU_FIELD(JsonValue, systemType);
    PAVU_FIELD(Opt<std::string>, countryCode);
    PAVU_FIELD(Opt<int64_t>, countryId);
    PAVU_FIELD(JsonValue, originalUsername);
    PAVU_FIELD(JsonValue, originalPhone);
    PAVU_FIELD(JsonValue, originalPhoneEncode);
    PAVU_FIELD(Opt<std::string>, mail);
    PAVU_FIELD(Opt<std::string>, telCode);
    PAVU_FIELD(JsonValue, flag);
    PAVU_FIELD(JsonValue, lastAppId);
    PAVU_FIELD(JsonValue, headImg);
    PAVU_FIELD(Opt<int64_t>, guideFlag);
};

}  // namespace data_module
