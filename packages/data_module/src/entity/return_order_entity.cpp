#include "data_module/src/entity/return_order_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(ReturnOrderEntity)

namespace {

using E = ReturnOrderEntity;
constexpr detail::AmountField<E> kAmounts[] = {
    {"total", &E::total},
    {"discount", &E::discount},
    {"excludingTaxDiscount", &E::excludingTaxDiscount},
    {"taxAmount", &E::taxAmount},
    {"excludingTaxAmount", &E::excludingTaxAmount},
    {"promotionDiscountAmount", &E::promotionDiscountAmount},
    {"actual", &E::actual},
    {"changeAmount", &E::changeAmount},
    {"actualRefundAmount", &E::actualRefundAmount},
    {"amount", &E::amount},
    {"originGoodTaxAmount", &E::originGoodTaxAmount},
    {"refundDeductAmount", &E::refundDeductAmount},
};

}  // namespace

void ReturnOrderEntity::afterRead(ReturnOrderEntity& entity, const json::Json& map) {
    detail::readAmounts<E>(entity, map, kAmounts);
}
void ReturnOrderEntity::afterWrite(json::Json& map) const { detail::writeAmounts<E>(*this, map, kAmounts); }

}  // namespace data_module
