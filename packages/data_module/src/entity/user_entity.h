#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// The answer of sign-in and sign-up. The local user table keeps it as the JSON text written here.
struct UserEntity {
    PAVU_ENTITY(UserEntity);
    PAVU_FIELD(Opt<std::string>, access_token);
    PAVU_FIELD(Opt<std::string>, token);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<int64_t>, isSuper);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<bool>, forceChangePassword);
    PAVU_FIELD(Opt<bool>, passwordExpired);
    PAVU_FIELD(Opt<bool>, passwordExpireSoon);
    PAVU_FIELD(Opt<int64_t>, passwordRemainingDays);
    PAVU_FIELD(Opt<int64_t>, passwordOverdueDays);
};

}  // namespace data_module
