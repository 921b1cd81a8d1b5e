#pragma once

#include "data_module/src/entity/document_header_fields.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A user record of the server. Unlike the users nested in stock transfers, "state" is kept as it
// came; "filed" is spelt so by the server.
struct UserRecordEntity {
    PAVU_ENTITY(UserRecordEntity);
    PAVU_DOCUMENT_USER_FIELDS(JsonValue);
};

}  // namespace erp_module
