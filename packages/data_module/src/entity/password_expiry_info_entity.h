/*
 * Declares a plain data record filled from JSON, with no logic of its own. Each field is optional,
 * so a key the server left out stays distinct from a false flag or a zero.
 */
#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// The password-expiry state of the signed-in user; the password reminder is built from it.
struct PasswordExpiryInfoEntity {
    PAVU_ENTITY(PasswordExpiryInfoEntity);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<bool>, passwordExpiryEnabled);
    PAVU_FIELD(Opt<std::string>, passwordExpiryMode);
    PAVU_FIELD(Opt<int64_t>, passwordExpiryDays);
    PAVU_FIELD(Opt<int64_t>, passwordRemindBeforeDays);
    PAVU_FIELD(Opt<bool>, passwordStrengthEnabled);
    PAVU_FIELD(Opt<std::string>, passwordChangedAt);
    PAVU_FIELD(Opt<std::string>, passwordExpireAt);
    PAVU_FIELD(Opt<bool>, passwordExpired);
    PAVU_FIELD(Opt<bool>, passwordExpireSoon);
    PAVU_FIELD(Opt<bool>, forceChangePassword);
    PAVU_FIELD(Opt<bool>, passwordLoginBlocked);
    // Check for presence before comparing: an empty value is not zero days left.
    PAVU_FIELD(Opt<int64_t>, passwordRemainingDays);
    PAVU_FIELD(Opt<int64_t>, passwordOverdueDays);
};

}  // namespace data_module
