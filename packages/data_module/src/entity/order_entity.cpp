#include "data_module/src/entity/order_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OrderSettlementList)
PAVU_DEFINE_ENTITY(OrderEntity)
PAVU_DEFINE_ENTITY(OrderListDataEntity)

namespace {

using E = OrderEntity;
constexpr detail::AmountField<E> kOrderAmounts[] = {
    {"total", &E::total},         {"discount", &E::discount},
    {"taxAmount", &E::taxAmount}, {"changeAmount", &E::changeAmount},
    {"amount", &E::amount},
};

}  // namespace

json::Json writeOrderRelation(const Opt<int64_t>& id, const Opt<std::string>& number,
                              const Opt<std::string>& subNumber, const Opt<std::string>& gmtCreate) {
    const auto orNull = [](const auto& value) { return value ? json::Json(*value) : json::Json(nullptr); };
    json::Json map = json::Json::object();
    map["id"] = orNull(id);
    map["number"] = orNull(number);
    map["subNumber"] = orNull(subNumber);
    map["gmtCreate"] = orNull(gmtCreate);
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
