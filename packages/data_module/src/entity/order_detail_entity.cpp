#include "data_module/src/entity/order_detail_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

#include <cmath>

namespace data_module {

PAVU_DEFINE_ENTITY(OrderDetailSettlementList)
PAVU_DEFINE_ENTITY(PromotionItem)
PAVU_DEFINE_ENTITY(OrderDetailInfoList)

namespace {

using Line = OrderDetailInfoList;
constexpr detail::AmountField<Line> kOrderLineAmounts[] = {
    {"price", &Line::price},
    {"returnPriceTaxIncluded", &Line::returnPriceTaxIncluded},
};

// The map's value under key, or nullptr when absent or null.
const json::Json* present(const json::Json& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() || it->is_null() ? nullptr : &*it;
}

// Only a JSON number names a tax selection; its fraction is dropped. A text of digits does not.
std::optional<int64_t> selectionId(const json::Json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return value.get<int64_t>();
    }
    if (!value.is_number_float()) return std::nullopt;
    const double cut = std::trunc(value.get<double>());
    // beyond the 64-bit range there is no id to keep
    if (!std::isfinite(cut) || cut >= 9223372036854775807.0 || cut < -9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(cut);
}

}  // namespace

// Runs after the generic read and sets these fields from the map again, so they follow their own
// rules whichever converter the thread has installed.
void OrderDetailInfoList::afterRead(OrderDetailInfoList& line, const json::Json& map) {
    using core_module::QuantityElement;
    const json::Json* value = present(map, "nums");
    line.nums = value ? QuantityElement::from(*value) : QuantityElement{};
    value = present(map, "returnNums");
    line.returnNums = value ? QuantityElement::from(*value) : QuantityElement{};

    value = present(map, "productionMethod");
    line.productionMethod = value && value->is_string() ? Opt<std::string>(value->get<std::string>()) : std::nullopt;

    value = present(map, "preparedQuantity");
    line.preparedQuantity = value ? Opt<QuantityElement>(QuantityElement::from(*value)) : std::nullopt;

    value = present(map, "taxSelectionType");
    line.taxSelectionType = value ? Opt<std::string>(json::textForm(*value)) : std::nullopt;

    value = present(map, "taxSelectionId");
    line.taxSelectionId = value ? selectionId(*value) : std::nullopt;

    value = present(map, "taxSnapshot");
    line.taxSnapshot = value && value->is_object() ? JsonValue(*value) : JsonValue();

    detail::readAmounts<Line>(line, map, kOrderLineAmounts);
}

void OrderDetailInfoList::afterWrite(json::Json& map) const {
    detail::writeAmounts<Line>(*this, map, kOrderLineAmounts);
}

}  // namespace data_module
