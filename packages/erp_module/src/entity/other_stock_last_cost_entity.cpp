#include "erp_module/src/entity/other_stock_last_cost_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

#include <string_view>

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(OtherStockLastCostEntity)

namespace {

bool lastCostMatches(const OtherStockLastCostEntity& record, const LastCostLine& line, LastCostMatch match) {
    switch (match) {
        case LastCostMatch::first:
            return true;
        case LastCostMatch::warehouseSpecAndUnit:
            if (record.warehouseId != line.warehouseId) return false;
            [[fallthrough]];
        case LastCostMatch::specAndUnit:
            return record.goodSpecificsInfoId == line.goodSpecificsInfoId &&
                   record.multiUnitInfoId == line.multiUnitInfoId;
    }
    return false;
}

std::string trimmedLastCost(const Opt<std::string>& cost) {
    if (!cost) return "0";
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = cost->find_first_not_of(blanks);
    if (first == std::string::npos) return "0";
    const auto last = cost->find_last_not_of(blanks);
    return cost->substr(first, last - first + 1);
}

}  // namespace

std::string lastCostFor(const List<OtherStockLastCostEntity>& records, const LastCostLine& line,
                        LastCostMatch match) {
    for (const auto& record : records)
        if (lastCostMatches(record, line, match)) return trimmedLastCost(record.cost);
    return "0";
}

}  // namespace erp_module
