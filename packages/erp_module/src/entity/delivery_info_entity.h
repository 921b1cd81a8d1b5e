#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/document_list_totals.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/sale_goods_info_entity.h"
#include "erp_module/src/entity/sale_header_fields.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/entity/sale_shipping_address_entity.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace erp_module {

// The header of a delivery order: the fields it holds alike with a sales order's, then its own.
// Its local amounts are decimal text (a number the server sends reads as its text).
struct DeliveryInfoForm {
    PAVU_ENTITY(DeliveryInfoForm);
    PAVU_SALE_HEADER_FIELDS;
    PAVU_FIELD(Opt<std::string>, invoiceAmount);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<std::string>, exchangeDateStr);
    PAVU_FIELD(Opt<std::string>, localTotal);
    PAVU_FIELD(Opt<std::string>, localDiscount);
    PAVU_FIELD(Opt<std::string>, localActual);
    PAVU_FIELD(Opt<std::string>, localTaxAmount);

    // The status of "orderStatus"; none for an unknown or absent code.
    std::optional<SaleOrderStatus> status() const { return saleOrderStatusOf(orderStatus); }
    // A sales order's header as a delivery's: the one list of header fields, none of its own set.
    static DeliveryInfoForm fromSaleRecord(const SaleRecordEntity& record);
};

// The detail of one delivery order.
struct DeliveryInfoEntity {
    PAVU_ENTITY(DeliveryInfoEntity);
    PAVU_FIELD(Opt<DeliveryInfoForm>, form);
    PAVU_FIELD(Opt<List<SaleGoodsInfoEntity>>, info);
    PAVU_FIELD(Opt<SaleShippingAddressEntity>, shippingAddress);
    PAVU_FIELD(Opt<List<TransferStockOrderDetailCost>>, cost);

    // The document's tax rows (SaleDocumentTaxSummaryBuilder::documentRows); its failures pass through.
    data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>> taxSummaryRows() const;
    // The goods amount before the adjustment: with the tax when the prices include it ("1").
    double subTotal() const;
};

// The totals of the delivery order list.
struct DeliveryStatEntity : DocumentListTotals {
    PAVU_ENTITY_WITH_BASE(DeliveryStatEntity, DocumentListTotals);
};

}  // namespace erp_module
