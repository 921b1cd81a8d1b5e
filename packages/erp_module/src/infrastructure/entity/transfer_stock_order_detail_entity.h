#pragma once

#include "erp_module/src/domain/generated/base/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The user of a transfer order's detail form: its "name" is shown as the order's creator.
struct TransferStockOrderDetailFormUserData {
    PAVU_ENTITY(TransferStockOrderDetailFormUserData);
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
    PAVU_FIELD(JsonValue, filed);  // spelt so by the server
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(JsonValue, data);
};

}  // namespace erp_module
