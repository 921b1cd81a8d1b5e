/*
 * Turns the optional fields of one receipt row into card texts. The dashes replace only an absent
 * value: a field that is present but empty comes back as an empty text.
 */
#include "erp_module/src/receipt/vo/receive_payment_card_text.h"

#include "erp_module/src/entity/receive_payment_record_entity.h"

#include <cstdint>
#include <optional>

namespace erp_module {

namespace {
constexpr const char* kReceiptCardDash = "--";
constexpr int64_t kReceiptFromCustomer = 1;
}  // namespace

std::string receiptCounterpartyText(const ReceivePaymentRecordEntity& row) {
    std::optional<std::string> name;
    // The type alone picks the source: a type 1 row without customerData gives "--" even when
    // storeDateDTO is filled.
    if (row.customerType == kReceiptFromCustomer) {
        if (row.customerData) name = row.customerData->name;
    } else if (row.storeDateDTO) {
        name = row.storeDateDTO->storeName;
    }
    return name.value_or(kReceiptCardDash);
}

std::string receiptNumberText(const ReceivePaymentRecordEntity& row) {
    return row.number.value_or(kReceiptCardDash);
}

std::string receiptTimeText(const ReceivePaymentRecordEntity& row) {
    if (row.timeStr) return *row.timeStr;
    return row.time.value_or(kReceiptCardDash);
}

}  // namespace erp_module
