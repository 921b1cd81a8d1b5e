#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// A salesperson or cashier. The server sends partial employees (a shift's cashier without a
// number, say): an absent id, name or number stays absent and is written as null, so a record
// that holds one can always be written and stored.
struct EmployeeEntity {
    PAVU_ENTITY(EmployeeEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, number);  // employee number
    PAVU_FIELD(JsonValue, state);
    PAVU_FIELD(JsonValue, warehouseType);
};

}  // namespace data_module
