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

namespace erp_module {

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
