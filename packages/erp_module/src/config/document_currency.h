#pragma once

#include <QString>

#include <optional>
#include <string>

namespace erp_module {

// The currency a document's totals are written in: the one it names, else a single-currency
// company's own (its documents often name none); none for a multi-currency company's.
QString documentCurrencyCode(const std::optional<std::string>& named);
QString documentCurrencySymbol(const std::optional<std::string>& named);

// "Total(KES)"; the title alone when no currency is known at all, never "Total()".
QString titleWithCurrency(const QString& title, const QString& currency);

}  // namespace erp_module
