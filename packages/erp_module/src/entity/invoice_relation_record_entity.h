#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace erp_module {

// One document related to a sales document, listed on the detail screens of sales orders,
// deliveries, invoices and payment receipts.
struct InvoiceRelationRecordEntity {
    PAVU_ENTITY(InvoiceRelationRecordEntity);
    PAVU_FIELD(Opt<bool>, voided);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtCreateStr);
    PAVU_FIELD(Opt<std::string>, type);  // kind of the related document, e.g. "SO_SALE_ORDER"
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, localTotal);
    PAVU_FIELD(Opt<std::string>, actual);
    PAVU_FIELD(Opt<std::string>, localActual);
    PAVU_FIELD(Opt<int64_t>, foreignCurrencyId);
    PAVU_FIELD(Opt<std::string>, foreignCurrencyCode);
    PAVU_FIELD(Opt<std::string>, money);
    PAVU_FIELD(Opt<std::string>, localMoney);
    PAVU_FIELD(Opt<int64_t>, accountId);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<int64_t>, peopleId);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<std::string>, amount);
    PAVU_FIELD(Opt<std::string>, localAmount);
    PAVU_FIELD(Opt<bool>, examine);
    PAVU_FIELD(Opt<int64_t>, nucleus);
    PAVU_FIELD(Opt<int64_t>, customerId);

    // Each true only when "type" is exactly its document type.
    bool isReceiptOrder() const;       // "FN_RECEIPT_ORDER"
    bool isSaleOrder() const;          // "SO_SALE_ORDER"
    bool isSaleOutboundOrder() const;  // "SO_SALE_OUTBOUND_ORDER"
    bool isSaleOrderInvoice() const;   // "FN_SALE_ORDER_INVOICE"
};

// The detail screens that list related documents.
enum class RelationDetailScreen { invoice, paymentReceipt, saleOrder, saleOutboundOrder };

// The document types a detail screen lists among the related documents.
const std::vector<std::string_view>& keptRelationTypes(RelationDetailScreen screen);

// The records the screen lists, in the order they came; a record without "type" is none of them.
List<InvoiceRelationRecordEntity> keptRelations(RelationDetailScreen screen,
                                                const List<InvoiceRelationRecordEntity>& records);

}  // namespace erp_module
