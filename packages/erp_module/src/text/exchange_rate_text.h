#pragma once

#include <QString>

namespace erp_module {

// "1 USD = 130.5 KES": one unit of the document's currency in the company's. It reads as one
// left-to-right run inside right-to-left text, so the figures never trade places with the codes.
QString exchangeRateText(const QString& foreignCode, const QString& rate, const QString& localCode);

}  // namespace erp_module
