#include "erp_module/src/sales_document/saved_document_rate.h"

#include "core_base/src/helper/decimal.h"
#include "data_module/src/helper/number_text.h"

namespace erp_module {

ExChangeRateCustomOperation savedDocumentRateOperation(const SaleRecordEntity& form) {
    return savedRateOperation(data_module::numberText(form.exchangeRate), form.magnifyNum, form.exchangeDate);
}

ExChangeRateCustomOperation savedRateOperation(const std::string& rate, int64_t magnification,
                                               const std::optional<std::string>& date) {
    const core_module::Decimal unit =
        core_module::divideDecimal(core_module::parseDecimalOrZero(rate),
                                   core_module::parseDecimalOrZero(std::to_string(magnification)));
    ExChangeRateCustomOperation operation;
    operation.rate = core_module::decimalText(unit);
    operation.magnification = magnification;
    operation.date = date.value_or(std::string());
    operation.savedExchangeRate = core_module::decimalText(core_module::parseDecimalOrZero(rate));
    operation.savedMagnifyNum = magnification;
    return operation;
}

}  // namespace erp_module
