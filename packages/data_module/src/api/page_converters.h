#pragma once

#include "data_module/src/entity/page_entity.h"

namespace data_module {

struct EmployeeEntity;
struct GoodsEntity;
struct InventoryReportDetailFormPcEntity;
struct OrderCoupon;
struct PaymentMethodEntity;
struct ReceiptOrderEntity;
struct ReservedStockEntity;
struct SalesProductEntity;
struct SerialEntity;

// The response converters of the paged endpoints: the answer's "info" read into a page with the
// registry's converter for the record type. Each throws when the page does not read, which the
// request layer answers as the request's failure.

PageEntity<InventoryReportDetailFormPcEntity> inventoryReportDetailFormPcPage(
    const json::Json& info);                                                // posPcRecordDetailPage
PageEntity<GoodsEntity> goodsPage(const json::Json& info);                  // pointMallGoodPage
PageEntity<ReservedStockEntity> reservedStockPage(const json::Json& info);  // invReserved/record
PageEntity<PaymentMethodEntity> paymentMethodPage(const json::Json& info);  // PosOrderSettlement/record
PageEntity<SalesProductEntity> salesProductPage(const json::Json& info);    // listStatByProductWithPage
PageEntity<OrderCoupon> orderCouponPage(const json::Json& info);            // posMember/coupon/page
PageEntity<SerialEntity> serialPage(const json::Json& info);                // serialPageByStoreAndGoods
PageEntity<ReceiptOrderEntity> receiptOrderPage(const json::Json& info);    // transfersOrder/recordAPP
PageEntity<EmployeeEntity> employeePage(const json::Json& info);            // salesman/personElect

}  // namespace data_module
