/*
 * Supplies the JSON side of transfer orders and their statistics; of these types only the order
 * itself has amount hooks.
 */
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
// The SKU totals are not listed, since they are QuantityElement fields and not decimal texts.
constexpr detail::AmountField<ReceiptOrderEntity> kReceiptOrderAmounts[] = {
    {"cost", &ReceiptOrderEntity::cost}};
}  // namespace

PAVU_DEFINE_AMOUNT_HOOKS(ReceiptOrderEntity, kReceiptOrderAmounts)

}  // namespace data_module
