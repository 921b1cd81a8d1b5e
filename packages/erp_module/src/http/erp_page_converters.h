#pragma once

// The response converters of the ERP paged endpoints of shared screens: the answer's "info" read
// into an ERP page with the registry's converter for the record type. A page that does not read
// throws, which the request layer answers as the request's failure.

#include "erp_module/src/entity/page_entity.h"

#include <optional>

namespace erp_module {

struct BottomSheetSelectorEntity;
struct BrandEntity;
struct CustomerSaleRankEntity;
struct GoodsAttributeReferenceValueEntity;
struct InvoiceRecordEntity;
struct ReceivePaymentRecordEntity;
struct TaxTypeEntity;
struct TransferStockRecordEntity;
struct UserElectEntity;

std::optional<PageEntity<BrandEntity>> brandPage(const Json& info);  // brand/record
std::optional<PageEntity<BottomSheetSelectorEntity>> bottomSheetSelectorPage(
    const Json& info);                                                       // accountElect
std::optional<PageEntity<TaxTypeEntity>> taxTypePage(const Json& info);      // dropdownPage
std::optional<PageEntity<UserElectEntity>> userElectPage(const Json& info);  // userElect
std::optional<PageEntity<CustomerSaleRankEntity>> customerSaleRankPage(
    const Json& info);  // listAppStatByCusWithPage
std::optional<PageEntity<TransferStockRecordEntity>> transferStockRecordPage(
    const Json& info);  // transfersOrder/record
std::optional<PageEntity<InvoiceRecordEntity>> invoiceRecordPage(
    const Json& info);  // fnSaleOrderInvoice/record
std::optional<PageEntity<ReceivePaymentRecordEntity>> receivePaymentRecordPage(
    const Json& info);  // receiptOrder/record

// The attribute-value page (attribute/record), read leniently: servers put its values under
// "data", "records", "list" or "rows", send the bare list, or send the counts as texts. It never
// fails: "info" of any other shape is a page without values; values that are no maps are skipped,
// and only usable values are kept.
std::optional<PageEntity<GoodsAttributeReferenceValueEntity>> attributeValuePage(const Json& info);

}  // namespace erp_module
