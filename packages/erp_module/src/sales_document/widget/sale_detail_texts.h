#pragma once

// How the sales documents' pages write an amount or a text of the document.

#include <QString>

#include <optional>
#include <string>

namespace erp_module {

// In the money format; an absent amount is 0.
QString saleDetailMoney(const std::optional<std::string>& amount);
QString saleDetailMoney(double amount);
// "--" for an absent or empty text.
QString saleDetailText(const std::optional<std::string>& text);

}  // namespace erp_module
