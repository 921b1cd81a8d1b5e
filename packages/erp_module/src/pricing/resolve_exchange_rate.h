#pragma once

#include "erp_module/src/pricing/exchange_rate_operation.h"

#include <string>

namespace erp_module {

// The exchange rate an ERP sales document shows: a typed rate as typed, else the latest rate's
// effective rate, else "1".
std::string resolveExchangeRate(const ExChangeRateOperation& rateOperation);

// Any document with a rateOperation (sales order, invoice).
template <class Document>
requires requires(const Document& d) {
    d.rateOperation;
}
std::string resolveExchangeRate(const Document& document) {
    return resolveExchangeRate(document.rateOperation);
}

}  // namespace erp_module
