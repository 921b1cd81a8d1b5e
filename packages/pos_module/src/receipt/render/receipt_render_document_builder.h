#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "pos_module/src/receipt/render/official_receipt_policy.h"
#include "pos_module/src/receipt/render/receipt_render_document.h"

#include <QString>

#include <optional>

namespace data_module {
struct OrdersVo;
struct ReceiptEntity;
}  // namespace data_module

namespace pos_module {

// The signed-in store as a receipt prints it; none where there is nothing to print.
struct ReceiptStoreInfo {
    std::optional<QString> address;
    std::optional<QString> name;

    bool operator==(const ReceiptStoreInfo&) const = default;
};

// The current store's name and its address "detail, city, province" from UserOpenService; the
// address is none when it is blank. Without a user service both are none.
ReceiptStoreInfo storeAddressAndName();

// Turns one POS order into its receipt document: which blocks a receipt shows, in which order and
// with which texts. Missing template parts and order fields hide their lines or print empty
// texts; the only failure is the tax summary's taxContractSyncRequired, and then no document.
class ReceiptRenderDocumentBuilder {
public:
    // Reads the store from storeAddressAndName().
    static data_module::PricingResult<ReceiptRenderDocument> build(
        const data_module::OrdersVo& order, const EtimsPrintData& printData,
        const std::optional<data_module::ReceiptEntity>& receiptTemplate);
    static data_module::PricingResult<ReceiptRenderDocument> build(
        const data_module::OrdersVo& order, const EtimsPrintData& printData,
        const std::optional<data_module::ReceiptEntity>& receiptTemplate, const ReceiptStoreInfo& store);
};

}  // namespace pos_module
