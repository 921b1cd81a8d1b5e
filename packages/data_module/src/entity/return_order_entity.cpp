/*
 * Supplies the JSON side of a sale's refund document, with one table that tells the amount hooks
 * which keys hold decimal amounts.
 */
#include "data_module/src/entity/return_order_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(ReturnOrderEntity)

namespace {

using ReturnOrder = ReturnOrderEntity;
// A new decimal amount needs an entry here besides its field. refundDeductAmount is listed, but
// refundDeductPoints and refundEarnPoints are not, because they are integers and need no exact
// text.
constexpr detail::AmountField<ReturnOrder> kReturnOrderAmounts[] = {
    {"total", &ReturnOrder::total},
    {"discount", &ReturnOrder::discount},
    {"excludingTaxDiscount", &ReturnOrder::excludingTaxDiscount},
    {"taxAmount", &ReturnOrder::taxAmount},
    {"excludingTaxAmount", &ReturnOrder::excludingTaxAmount},
    {"promotionDiscountAmount", &ReturnOrder::promotionDiscountAmount},
    {"actual", &ReturnOrder::actual},
    {"changeAmount", &ReturnOrder::changeAmount},
    {"actualRefundAmount", &ReturnOrder::actualRefundAmount},
    {"amount", &ReturnOrder::amount},
    {"originGoodTaxAmount", &ReturnOrder::originGoodTaxAmount},
    {"refundDeductAmount", &ReturnOrder::refundDeductAmount},
};

}  // namespace

PAVU_DEFINE_AMOUNT_HOOKS(ReturnOrderEntity, kReturnOrderAmounts)

}  // namespace data_module
