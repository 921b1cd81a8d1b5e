#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// The last cost of one warehouse, specification and unit, as the other-stock editors ask for it.
struct OtherStockLastCostEntity {
    PAVU_ENTITY(OtherStockLastCostEntity);
    PAVU_FIELD(Opt<int64_t>, warehouseId);
    PAVU_FIELD(Opt<int64_t>, goodSpecificsInfoId);
    PAVU_FIELD(Opt<int64_t>, multiUnitInfoId);
    PAVU_FIELD(Opt<std::string>, cost);  // taken as a line's unit cost
    PAVU_FIELD(Opt<std::string>, price);
    PAVU_FIELD(Opt<std::string>, unitCost);
};

// The line a last cost is asked for.
struct LastCostLine {
    std::optional<int64_t> warehouseId;
    std::optional<int64_t> goodSpecificsInfoId;
    std::optional<int64_t> multiUnitInfoId;
};

enum class LastCostMatch {
    warehouseSpecAndUnit,  // the lines without a unit cost
    specAndUnit,           // after the default warehouse changed
    first,                 // a question for one line: the first record answers it
};

// The unit cost for a line: "cost" of the matching record, trimmed; "0" when no record matches or
// its cost is absent or empty.
std::string lastCostFor(const List<OtherStockLastCostEntity>& records, const LastCostLine& line,
                        LastCostMatch match);

}  // namespace erp_module
