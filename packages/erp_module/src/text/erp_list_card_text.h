#pragma once

// The amount and date every ERP list card shows, so one list never mixes "KES", "KSh", ISO and
// day-first dates.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace erp_module {

// The symbol a card writes before an amount: the company's symbol for its own currency (named by
// symbol, by code or not at all), else what the document names.
QString erpListCurrencySymbol(const std::optional<std::string>& named);

// The amount with that symbol, through the one money formatter.
QString erpListCardMoney(const std::optional<std::string>& currency,
                         const std::optional<std::string>& amount);

// The document's day in the company's date pattern (its time of day left out), else "dd/MM/yyyy";
// a text that reads as no date is shown as it came.
QString erpListCardDate(const std::optional<std::string>& text);

}  // namespace erp_module
