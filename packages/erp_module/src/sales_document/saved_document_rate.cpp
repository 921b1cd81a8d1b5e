/*
 * Rebuilds the exchange rate of a saved document as a custom operation. Both header types go
 * through one template to savedRateOperation, which sets the rate per single unit beside the rate
 * and magnification as saved.
 */
#include "erp_module/src/sales_document/saved_document_rate.h"

#include "core_base/src/helper/decimal.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/entity/delivery_info_entity.h"

namespace erp_module {

namespace {

// Both headers hold the rate fields from one list.
template <class Header>
ExChangeRateCustomOperation savedHeaderRateOperation(const Header& form) {
    return savedRateOperation(data_module::numberText(form.exchangeRate), form.magnifyNum, form.exchangeDate);
}

}  // namespace

ExChangeRateCustomOperation savedDocumentRateOperation(const SaleRecordEntity& form) {
    return savedHeaderRateOperation(form);
}

ExChangeRateCustomOperation savedDocumentRateOperation(const DeliveryInfoForm& form) {
    return savedHeaderRateOperation(form);
}

ExChangeRateCustomOperation savedRateOperation(const std::string& rate, int64_t magnification,
                                               const std::optional<std::string>& date) {
    // The saved rate is for as many units as the magnification says: 650 at 100 gives 6.5 for one
    // unit.
    const core_module::Decimal unit =
        core_module::divideDecimal(core_module::parseDecimalOrZero(rate),
                                   core_module::parseDecimalOrZero(std::to_string(magnification)));
    ExChangeRateCustomOperation operation;
    operation.rate = core_module::decimalText(unit);
    operation.magnification = magnification;
    // A missing date becomes an empty text.
    operation.date = date.value_or(std::string());
    // Keeps the undivided rate, 650 in the example above, so saving again need not multiply a
    // divided value back.
    operation.savedExchangeRate = core_module::decimalText(core_module::parseDecimalOrZero(rate));
    operation.savedMagnifyNum = magnification;
    return operation;
}

}  // namespace erp_module
