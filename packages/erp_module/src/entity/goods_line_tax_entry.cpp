#include "erp_module/src/entity/goods_line_tax_entry.h"

#include "erp_module/src/tax/sale_tax_selection_type.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace erp_module {

std::optional<SaleLineTaxSnapshot> goodsLineTaxSnapshot(const Json& map) {
    const auto type = map.find("taxSelectionType");
    if (type != map.end() && !type->is_null()) {
        const auto parsed = parseSaleTaxSelectionType(*type);
        if (parsed.isLeft()) throw JsonConvertError(parsed.left().toString());
    }
    const auto snapshot = map.find("taxSnapshot");
    if (snapshot == map.end() || !snapshot->is_object()) return std::nullopt;
    auto read = SaleLineTaxSnapshot::fromJson(*snapshot);
    if (read.isLeft()) throw JsonConvertError(read.left().toString());
    return std::move(read).right();
}

}  // namespace erp_module
