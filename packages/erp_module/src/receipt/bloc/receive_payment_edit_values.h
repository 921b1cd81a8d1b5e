#pragma once

// What the payment receipt editor derives from its state before showing it.

#include "erp_module/src/entity/exchange_rate_entity.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_event.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_state.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// What one invoice still owes, as the receipt built from it was told.
struct ReceiptInvoiceBalance {
    SkuRelationEntity relation;
    std::string balance;  // exact decimal text

    bool operator==(const ReceiptInvoiceBalance&) const = default;
};

// The balances a built receipt starts from: each line's prefilled money is its invoice's balance.
std::vector<ReceiptInvoiceBalance> receiptInvoiceBalances(const std::vector<ReceivePaymentVo>& builtLines);

// The refusal of the first line whose money, with the earlier lines against the same invoice,
// passes that invoice's balance: it names the line, the invoice and the balance. None when every
// invoice is paid at most in full.
std::optional<QString> receiptOverBalanceFailure(const std::vector<ReceivePaymentVo>& payments,
                                                 const std::vector<ReceiptInvoiceBalance>& balances);

// The currency's symbol, else its code; empty without a currency.
QString receiptCurrencyLabel(const std::optional<CurrencyEntity>& currency);

// A receipt that settles other documents keeps its payee.
bool receiptPayeeLocked(const ReceivePaymentEditState& state);

// The rate as the page shows it: the stored latest rate, or the typed one read against the
// company's currency; none without a rate.
std::optional<ExchangeRateEntity> receiptRateEntity(const ReceivePaymentEditState& state);

// The rate row and the local amount show for a foreign receipt currency with a known rate. The
// currency is compared by id: a label may be a code on one side and a symbol on the other.
bool receiptShowsRate(const ReceivePaymentEditState& state, bool multiCurrency);

// The payment total in the company's currency as exact decimal text.
std::string receiptLocalAmount(const ReceivePaymentEditState& state);

// Submit is offered on a new, built, draft or rejected receipt to a user who may submit.
bool receiptSubmitOffered(const ReceivePaymentEditState& state, bool editing,
                          const std::function<bool(const QString&)>& has);

}  // namespace erp_module
