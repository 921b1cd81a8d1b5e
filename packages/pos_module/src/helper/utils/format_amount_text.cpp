#include "pos_module/src/helper/utils/format_amount_text.h"

#include "core_base/src/helper/money_formatter.h"

namespace pos_module {

QString formatAmountText(std::optional<std::string_view> value) {
    if (!value || value->empty() || *value == "null") return {};
    return core_module::MoneyFormatter::format(value);
}

}  // namespace pos_module
