#include "data_module/src/entity/receipt_order_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(ReceiptOrderUserData)
PAVU_DEFINE_ENTITY(ReceiptOrderLogistic)
PAVU_DEFINE_ENTITY(ReceiptOrderFile)
PAVU_DEFINE_ENTITY(ReceiptOrderField)
PAVU_DEFINE_ENTITY(ReceiptOrderEntity)
PAVU_DEFINE_ENTITY(ReceiptOrderStatisticsEntity)

namespace {
constexpr detail::AmountField<ReceiptOrderEntity> kReceiptOrderAmounts[] = {
    {"cost", &ReceiptOrderEntity::cost}};
}  // namespace

void ReceiptOrderEntity::afterRead(ReceiptOrderEntity& entity, const json::Json& map) {
    detail::readAmounts<ReceiptOrderEntity>(entity, map, kReceiptOrderAmounts);
}
void ReceiptOrderEntity::afterWrite(json::Json& map) const {
    detail::writeAmounts<ReceiptOrderEntity>(*this, map, kReceiptOrderAmounts);
}

}  // namespace data_module
