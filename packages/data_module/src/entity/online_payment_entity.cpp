#include "data_module/src/entity/online_payment_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OnlinePaymentEntity)

namespace {
constexpr detail::AmountField<OnlinePaymentEntity> kPaymentAmounts[] = {
    {"payAmount", &OnlinePaymentEntity::payAmount},
};
}  // namespace

// The amount paid keeps its decimals: 12.5 is never taken as 12.
PAVU_DEFINE_AMOUNT_HOOKS(OnlinePaymentEntity, kPaymentAmounts)

}  // namespace data_module
