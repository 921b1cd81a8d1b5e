/*
 * Instantiates the JSON codec of the stored order and ties its amount fields to the shared read
 * and write hooks through one table.
 */
#include "data_module/src/entity/payment_result_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(PaymentResultEntity)

namespace {

// Pairs each JSON key with the member that holds it; an amount without a row here gets no
// treatment from the hooks below.
constexpr detail::AmountField<PaymentResultEntity> kPaymentResultAmounts[] = {
    {"total", &PaymentResultEntity::total},
    {"discount", &PaymentResultEntity::discount},
    {"excludingTaxDiscount", &PaymentResultEntity::excludingTaxDiscount},
    {"changeAmount", &PaymentResultEntity::changeAmount},
    {"promotionDiscountAmount", &PaymentResultEntity::promotionDiscountAmount},
};

}  // namespace

PAVU_DEFINE_AMOUNT_HOOKS(PaymentResultEntity, kPaymentResultAmounts)

}  // namespace data_module
