#pragma once

// How the sales documents' pages write an amount of the document (a text: core_module::textOrDashes).

#include <QString>

#include <optional>
#include <string>

namespace erp_module {

// In the money format; an absent amount is 0.
QString saleDetailMoney(const std::optional<std::string>& amount);
QString saleDetailMoney(double amount);

}  // namespace erp_module
