/*
 * Writes amounts through MoneyFormatter; a double becomes text first and then takes the same path.
 */
#include "erp_module/src/sales_document/widget/sale_detail_texts.h"

#include "core_base/src/helper/money_formatter.h"
#include "data_module/src/helper/number_text.h"

#include <string_view>

namespace erp_module {

QString saleDetailMoney(const std::optional<std::string>& amount) {
    // The temporary string lives until format() returns, so the view into it stays valid.
    return core_module::MoneyFormatter::format(
        std::optional<std::string_view>(amount.value_or(std::string("0"))));
}

QString saleDetailMoney(double amount) {
    return saleDetailMoney(data_module::numberText(amount));
}

}  // namespace erp_module
