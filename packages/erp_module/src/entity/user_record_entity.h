#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A user record of the server. Unlike the users nested in stock transfers, "state" is kept as it
// came; "filed" is spelt so by the server.
struct UserRecordEntity {
    PAVU_ENTITY(UserRecordEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, username);
    PAVU_FIELD(JsonValue, py);
    PAVU_FIELD(JsonValue, companyId);
    PAVU_FIELD(JsonValue, roleId);
    PAVU_FIELD(JsonValue, user);
    PAVU_FIELD(JsonValue, avatar);
    PAVU_FIELD(JsonValue, person);
    PAVU_FIELD(JsonValue, account);
    PAVU_FIELD(JsonValue, warehouse);
    PAVU_FIELD(JsonValue, filed);
    PAVU_FIELD(JsonValue, state);
    PAVU_FIELD(JsonValue, data);
};

}  // namespace erp_module
