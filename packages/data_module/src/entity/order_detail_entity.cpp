#include "data_module/src/entity/order_detail_entity.h"

#include "data_module/src/entity/amount_field.h"
#include "data_module/src/entity/own_read_steps.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OrderDetailSettlementList)
PAVU_DEFINE_ENTITY(PromotionItem)

namespace {

using Line = OrderDetailInfoList;
constexpr detail::AmountField<Line> kOrderLineAmounts[] = {
    {"price", &Line::price},
    {"returnPriceTaxIncluded", &Line::returnPriceTaxIncluded},
};

// The keys the line's own steps read; the generic read leaves them alone.
constexpr std::string_view kLineOwnKeys[] = {
    "price",
    "returnPriceTaxIncluded",
    "nums",
    "returnNums",
    "productionMethod",
    "preparedQuantity",
    "taxSelectionType",
    "taxSelectionId",
    "taxSnapshot",
};

}  // namespace

// The own steps read the given map, and set their fields whichever converter the thread has
// installed: a thread without the quantity rule still reads the quantities.
OrderDetailInfoList OrderDetailInfoList::fromJson(const json::Json& map) {
    using core_module::QuantityElement;
    using detail::presentValue;
    auto line = detail::readEntityExcept<Line>(map, kLineOwnKeys);

    const json::Json* value = presentValue(map, "nums");
    if (value) line.nums = QuantityElement::from(*value);
    value = presentValue(map, "returnNums");
    if (value) line.returnNums = QuantityElement::from(*value);

    value = presentValue(map, "productionMethod");
    if (value && value->is_string()) line.productionMethod = value->get<std::string>();

    value = presentValue(map, "preparedQuantity");
    if (value) line.preparedQuantity = QuantityElement::from(*value);

    // the type is kept as sent: a number 2 gives "2", spaces stay
    value = presentValue(map, "taxSelectionType");
    if (value) line.taxSelectionType = json::textForm(*value);

    // only a JSON number names a selection; a text of digits does not
    value = presentValue(map, "taxSelectionId");
    if (value) line.taxSelectionId = detail::truncatedNumber(*value);

    value = presentValue(map, "taxSnapshot");
    if (value && value->is_object()) line.taxSnapshot = TaxSnapshot::fromJson(*value);

    detail::readAmounts<Line>(line, map, kOrderLineAmounts);
    return line;
}

json::Json OrderDetailInfoList::toJson() const {
    return json::codec::writeEntity(*this);
}

void OrderDetailInfoList::afterWrite(json::Json& map) const {
    detail::writeAmounts<Line>(*this, map, kOrderLineAmounts);
    if (taxSnapshot) map["taxSnapshot"] = taxSnapshot->toJson();
}

}  // namespace data_module
