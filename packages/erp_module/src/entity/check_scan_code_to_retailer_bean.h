#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A scanned code with the customer it belongs to.
struct CheckScanCodeToRetailerBean {
    PAVU_ENTITY(CheckScanCodeToRetailerBean);
    PAVU_FIELD(Opt<int64_t>, buyerId);
    PAVU_FIELD(Opt<std::string>, qrcode);
    PAVU_FIELD(Opt<std::string>, buyerName);
};

}  // namespace erp_module
