/*
 * Turns the "info" value of paged answers into typed pages. Each exported function is a plain name
 * bound to one record type, and all of them hand over to one local template that pairs the page
 * reader with the registry's converter for that type. The header only forward-declares the record
 * types, so their full definitions are included here, where the templates are instantiated.
 */
#include "data_module/src/api/page_converters.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/inventory_report_entity.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/entity/payment_method_entity.h"
#include "data_module/src/entity/receipt_order_entity.h"
#include "data_module/src/entity/reserved_stock_entity.h"
#include "data_module/src/entity/sale_statistics_entity.h"
#include "data_module/src/entity/serial_entity.h"

namespace data_module {

namespace {

// Uses T for both the page and the item converter, so the two cannot drift apart. Nothing is
// caught here: an exception from reading goes straight to the caller.
template <class T>
PageEntity<T> dataModulePageOf(const json::Json& info) {
    return PageEntity<T>::fromJson(info, &fromJsonAsT<T>);
}

}  // namespace

// clang-format off
PageEntity<InventoryReportDetailFormPcEntity> inventoryReportDetailFormPcPage(const json::Json& info) { return dataModulePageOf<InventoryReportDetailFormPcEntity>(info); }
PageEntity<GoodsEntity> goodsPage(const json::Json& info) { return dataModulePageOf<GoodsEntity>(info); }
PageEntity<ReservedStockEntity> reservedStockPage(const json::Json& info) { return dataModulePageOf<ReservedStockEntity>(info); }
PageEntity<PaymentMethodEntity> paymentMethodPage(const json::Json& info) { return dataModulePageOf<PaymentMethodEntity>(info); }
PageEntity<SalesProductEntity> salesProductPage(const json::Json& info) { return dataModulePageOf<SalesProductEntity>(info); }
PageEntity<OrderCoupon> orderCouponPage(const json::Json& info) { return dataModulePageOf<OrderCoupon>(info); }
PageEntity<SerialEntity> serialPage(const json::Json& info) { return dataModulePageOf<SerialEntity>(info); }
PageEntity<ReceiptOrderEntity> receiptOrderPage(const json::Json& info) { return dataModulePageOf<ReceiptOrderEntity>(info); }
PageEntity<EmployeeEntity> employeePage(const json::Json& info) { return dataModulePageOf<EmployeeEntity>(info); }
// clang-format on

}  // namespace data_module
