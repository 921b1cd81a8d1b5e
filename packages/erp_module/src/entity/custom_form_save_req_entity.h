#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The answer of one control of a custom form.
struct CustomFormSaveReqEntity {
    PAVU_ENTITY(CustomFormSaveReqEntity);
    PAVU_FIELD(Opt<std::string>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, otherData);   // choice controls: the "other" option's free text
    PAVU_FIELD(Opt<std::string>, qrCodeData);  // never set by the form
    PAVU_FIELD(Opt<std::string>, data);
};

}  // namespace erp_module
