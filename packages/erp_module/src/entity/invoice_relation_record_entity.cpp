/*
 * Classifies the documents related to a sales document by their "type" text and filters them for a
 * detail screen. keptRelations asks keptRelationTypes for the screen's list and copies the records
 * whose type is in it.
 */
#include "erp_module/src/entity/invoice_relation_record_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

#include <algorithm>

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(InvoiceRelationRecordEntity)

bool InvoiceRelationRecordEntity::isReceiptOrder() const {
    // An absent type compares unequal to the text, so these four tests need no separate check for
    // it.
    return type == "FN_RECEIPT_ORDER";
}
bool InvoiceRelationRecordEntity::isSaleOrder() const {
    return type == "SO_SALE_ORDER";
}
bool InvoiceRelationRecordEntity::isSaleOutboundOrder() const {
    return type == "SO_SALE_OUTBOUND_ORDER";
}
bool InvoiceRelationRecordEntity::isSaleOrderInvoice() const {
    return type == "FN_SALE_ORDER_INVOICE";
}

const std::vector<std::string_view>& keptRelationTypes(RelationDetailScreen screen) {
    // Built once and returned by reference, so the lists must stay static; the views in them point
    // to string literals.
    static const std::vector<std::string_view> invoiceOrReceipt = {
        "FN_SALE_ORDER_INVOICE", "SO_SALE_OUTBOUND_ORDER", "SO_SALE_ORDER", "FN_RECEIPT_ORDER"};
    static const std::vector<std::string_view> saleOrder = {"SO_SALE_OUTBOUND_ORDER", "FN_RECEIPT_ORDER",
                                                            "FN_SALE_ORDER_INVOICE"};
    static const std::vector<std::string_view> saleOutboundOrder = {
        "SO_SALE_RETURN_ORDER", "SO_SALE_ORDER", "FN_SALE_ORDER_INVOICE", "FN_RECEIPT_ORDER"};
    switch (screen) {
        case RelationDetailScreen::invoice:
        case RelationDetailScreen::paymentReceipt:
            return invoiceOrReceipt;
        case RelationDetailScreen::saleOrder:
            return saleOrder;
        // Leaves the switch for the final return, which also gives a value outside the enumeration
        // a list.
        case RelationDetailScreen::saleOutboundOrder:
            break;
    }
    return saleOutboundOrder;
}

List<InvoiceRelationRecordEntity> keptRelations(RelationDetailScreen screen,
                                                const List<InvoiceRelationRecordEntity>& records) {
    const auto& types = keptRelationTypes(screen);
    List<InvoiceRelationRecordEntity> kept;
    for (const auto& record : records) {
        // The presence test must come before the dereference. On the saleOrder screen an
        // "SO_SALE_ORDER" record is dropped, while on the invoice screen it is kept.
        if (record.type && std::find(types.begin(), types.end(), *record.type) != types.end())
            kept.push_back(record);
    }
    return kept;
}

}  // namespace erp_module
