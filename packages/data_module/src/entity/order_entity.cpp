/*
 * Defines the JSON forms of the orders in the record lists and of their payments and relations.
 * Amounts go through one table of keys and members, and the relation writer is shared with the
 * order detail's header.
 */
#include "data_module/src/entity/order_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"
#include "zq_json_kit/src/json_or_null.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OrderSettlementList)
PAVU_DEFINE_ENTITY(OrderEntity)
PAVU_DEFINE_ENTITY(OrderListDataEntity)

namespace {

using E = OrderEntity;
// A number field missing from this table gets no exact-decimal handling.
constexpr detail::AmountField<E> kOrderAmounts[] = {
    {"total", &E::total},         {"discount", &E::discount},
    {"taxAmount", &E::taxAmount}, {"changeAmount", &E::changeAmount},
    {"amount", &E::amount},
};

}  // namespace

// Changing a key here changes the output of both relation records, since each toJson only forwards
// its four fields.
json::Json writeOrderRelation(const Opt<int64_t>& id, const Opt<std::string>& number,
                              const Opt<std::string>& subNumber, const Opt<std::string>& gmtCreate) {
    using zq_json_kit::jsonOrNull;
    json::Json map = json::Json::object();
    map["id"] = jsonOrNull(id);
    map["number"] = jsonOrNull(number);
    map["subNumber"] = jsonOrNull(subNumber);
    map["gmtCreate"] = jsonOrNull(gmtCreate);
    return map;
}

OrderRelationDTO OrderRelationDTO::fromJson(const json::Json& map) {
    return json::codec::readEntity<OrderRelationDTO>(map);
}
json::Json OrderRelationDTO::toJson() const {
    return writeOrderRelation(id, number, subNumber, gmtCreate);
}

PAVU_DEFINE_AMOUNT_HOOKS(OrderEntity, kOrderAmounts)

}  // namespace data_module
