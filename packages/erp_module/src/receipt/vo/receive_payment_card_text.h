#pragma once

// The texts of a payment receipt card in the payment receipt list; "--" stands for what is absent.

#include <string>

namespace erp_module {

struct ReceivePaymentRecordEntity;

// The payer: the customer's name for customer type 1, else the store's name.
std::string receiptCounterpartyText(const ReceivePaymentRecordEntity& row);
std::string receiptNumberText(const ReceivePaymentRecordEntity& row);
// "timeStr", else "time".
std::string receiptTimeText(const ReceivePaymentRecordEntity& row);

}  // namespace erp_module
