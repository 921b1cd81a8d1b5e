#pragma once

#include "erp_module/src/domain/generated/base/erp_json_field.h"

#include <string>

namespace erp_module {

// A payment type of the tax authority, reported with an invoice.
struct EtimsPaymentEntity {
    PAVU_ENTITY(EtimsPaymentEntity);
    PAVU_FIELD(Opt<std::string>, code);
    PAVU_FIELD(Opt<std::string>, codeName);  // shown in the selection list
    PAVU_FIELD(Opt<std::string>, codeDescription);
    PAVU_FIELD(JsonValue, taxRate);  // taken over unconverted
};

}  // namespace erp_module
