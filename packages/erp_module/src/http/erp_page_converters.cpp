/*
 * Turns the "info" payload of paged answers into typed pages, by two routes. The functions that
 * only name a record type hand the payload to convertErpPage, so a null payload gives no value and
 * a failed reading throws. attributeValuePage reads the payload itself: it finds the list with
 * attributePageItems, the counts with attributePageCount, and fills every gap with a default, so
 * even a null payload gives a page.
 */
#include "erp_module/src/http/erp_page_converters.h"

#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/customer_stat_entity.h"
#include "erp_module/src/entity/goods_attribute_reference_value_entity.h"
#include "erp_module/src/entity/invoice_record_entity.h"
#include "erp_module/src/entity/receive_payment_record_entity.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/entity/user_elect_entity.h"
#include "erp_module/src/http/erp_response_converters.h"

namespace erp_module {

namespace {

// The first of the list keys that is not null; its items only when it is a list.
const Json* attributePageItems(const Json& info) {
    // The order of the keys decides. With {"data": null, "records": [..]} the records are taken,
    // but {"data": {}, "records": [..]} ends at "data" and gives no list, because the first key
    // that is not null settles the answer.
    for (const char* key : {"data", "records", "list", "rows"}) {
        const auto it = info.find(key);
        if (it == info.end() || it->is_null()) continue;
        return it->is_array() ? &*it : nullptr;
    }
    return nullptr;
}

// No value when the key is missing or attributeWholeNumber reads none from it; the caller picks
// the default.
std::optional<int64_t> attributePageCount(const Json& info, const char* key) {
    const auto it = info.find(key);
    return it == info.end() ? std::nullopt : attributeWholeNumber(*it);
}

}  // namespace

std::optional<PageEntity<BrandEntity>> brandPage(const Json& info) {
    return convertErpPage<BrandEntity>(info);
}
std::optional<PageEntity<BottomSheetSelectorEntity>> bottomSheetSelectorPage(const Json& info) {
    return convertErpPage<BottomSheetSelectorEntity>(info);
}
std::optional<PageEntity<TaxTypeEntity>> taxTypePage(const Json& info) {
    return convertErpPage<TaxTypeEntity>(info);
}
std::optional<PageEntity<UserElectEntity>> userElectPage(const Json& info) {
    return convertErpPage<UserElectEntity>(info);
}
std::optional<PageEntity<CustomerSaleRankEntity>> customerSaleRankPage(const Json& info) {
    return convertErpPage<CustomerSaleRankEntity>(info);
}
std::optional<PageEntity<TransferStockRecordEntity>> transferStockRecordPage(const Json& info) {
    return convertErpPage<TransferStockRecordEntity>(info);
}

std::optional<PageEntity<InvoiceRecordEntity>> invoiceRecordPage(const Json& info) {
    return convertErpPage<InvoiceRecordEntity>(info);
}
std::optional<PageEntity<ReceivePaymentRecordEntity>> receivePaymentRecordPage(const Json& info) {
    return convertErpPage<ReceivePaymentRecordEntity>(info);
}

std::optional<PageEntity<GoodsAttributeReferenceValueEntity>> attributeValuePage(const Json& info) {
    // servers send the page, the bare list or something else; anything else lists no value
    const Json* items = info.is_array() ? &info : info.is_object() ? attributePageItems(info) : nullptr;
    // Counted before the items are filtered, as the fallback for "size". A bare list of three with
    // one text and one unusable value gives size 3, one value, total 0, current 1 and pages 0.
    const int64_t itemCount = items ? static_cast<int64_t>(items->size()) : 0;
    // A bare list has no counts beside it, so each of them falls back to its default.
    const auto count = [&](const char* key) {
        return info.is_object() ? attributePageCount(info, key) : std::nullopt;
    };
    PageEntity<GoodsAttributeReferenceValueEntity> page;
    page.total = count("total").value_or(0);
    page.size = count("size").value_or(itemCount);
    page.current = count("current").value_or(1);
    page.pages = count("pages").value_or(0);
    List<GoodsAttributeReferenceValueEntity> values;
    if (items) {
        for (const Json& item : *items) {
            if (!item.is_object()) continue;
            auto value = GoodsAttributeReferenceValueEntity::fromJson(item);
            if (value.isUsable()) values.push_back(std::move(value));
        }
    }
    // Set even when no list was found, so a page without values carries an empty list.
    page.data = std::move(values);
    return page;
}

}  // namespace erp_module
