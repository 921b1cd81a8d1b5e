#include "data_module/src/entity/inventory_report_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(InventoryReportDetailFormPcEntity)
PAVU_DEFINE_ENTITY(InventoryReportDetailSkuDetailList)
PAVU_DEFINE_ENTITY(InventoryReportDetailEntity)
PAVU_DEFINE_ENTITY(InventoryReportWarehouseStockList)
PAVU_DEFINE_ENTITY(InventoryReportEntity)

namespace {
using InventoryMovement = InventoryReportDetailFormPcEntity;
constexpr detail::AmountField<InventoryMovement> kMovementAmounts[] = {{"price", &InventoryMovement::price}};
}  // namespace

// The movement's price keeps the decimals the server wrote rather than a binary approximation.
PAVU_DEFINE_AMOUNT_HOOKS(InventoryReportDetailFormPcEntity, kMovementAmounts)

}  // namespace data_module
