#include "data_module/src/entity/order_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OrderSettlementList)
PAVU_DEFINE_ENTITY(OrderRelationDTO)
PAVU_DEFINE_ENTITY(OrderEntity)
PAVU_DEFINE_ENTITY(OrderListDataEntity)

namespace {

using E = OrderEntity;
constexpr detail::AmountField<E> kOrderAmounts[] = {
    {"total", &E::total},
    {"discount", &E::discount},
    {"taxAmount", &E::taxAmount},
    {"changeAmount", &E::changeAmount},
    {"amount", &E::amount},
};

}  // namespace

void OrderEntity::afterRead(OrderEntity& order, const json::Json& map) {
    detail::readAmounts<E>(order, map, kOrderAmounts);
}
void OrderEntity::afterWrite(json::Json& map) const {
    detail::writeAmounts<E>(*this, map, kOrderAmounts);
}

}  // namespace data_module
