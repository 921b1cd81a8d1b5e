#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A warehouse as offered for choice, and as the holder of one goods item's "stock" in answers
// that carry it. Screens also build one from a known id and name.
struct WarehouseEntity {
    PAVU_ENTITY(WarehouseEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, peopleId);
    PAVU_FIELD(Opt<std::string>, tel);
    PAVU_FIELD(Opt<std::string>, add);
    PAVU_FIELD(Opt<bool>, burden);
    PAVU_FIELD(Opt<bool>, alloc);
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<int64_t>, warehouseType);
    PAVU_FIELD(Opt<QuantityElement>, stock);
};

}  // namespace erp_module
