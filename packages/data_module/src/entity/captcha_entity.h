#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// The picture captcha of the sign-in verification: "imageStr" is PNG as base64, possibly behind
// a data-address prefix.
struct CaptchaEntity {
    PAVU_ENTITY(CaptchaEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, imageStr);
    PAVU_FIELD(bool, enable) = false;
};

}  // namespace data_module
