#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace pos_module {

// An amount without currency symbol, as the order lists and receipts show it: rounded half away
// from zero to the currency's decimal digits, grouped, with the company's group and decimal
// separators ("1.234,57"). Absent, empty and "null" give the empty text; other text that is no
// number counts as 0.
QString formatAmountText(std::optional<std::string_view> value);

}  // namespace pos_module
