#include "data_module/src/entity/payment_result_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(PaymentResultEntity)

namespace {

using PaymentResult = PaymentResultEntity;
constexpr detail::AmountField<PaymentResult> kPaymentResultAmounts[] = {
    {"total", &PaymentResult::total},
    {"discount", &PaymentResult::discount},
    {"excludingTaxDiscount", &PaymentResult::excludingTaxDiscount},
    {"changeAmount", &PaymentResult::changeAmount},
    {"promotionDiscountAmount", &PaymentResult::promotionDiscountAmount},
};

}  // namespace

void PaymentResultEntity::afterRead(PaymentResultEntity& result, const json::Json& map) {
    detail::readAmounts<PaymentResult>(result, map, kPaymentResultAmounts);
}

void PaymentResultEntity::afterWrite(json::Json& map) const {
    detail::writeAmounts<PaymentResult>(*this, map, kPaymentResultAmounts);
}

}  // namespace data_module
