/*
 * Works out what a sales order save sends for its exchange rate, and the file name of an
 * attachment. A save first asks whether a missing rate must stop it, then takes the rate members,
 * which come either from the user's custom rate or from the latest known one. Without
 * multi-currency neither step has any effect.
 */
#include "erp_module/src/sales_document/bloc/sales_document_save_members.h"

#include "core_base/src/helper/decimal.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/sales_document/document_warning.h"

#include <variant>

namespace erp_module {

namespace {

// The operation still holds the rate made from the saved order: its rate times the magnification
// gives the saved rate back, up to the 18 places the quotient was cut at.
bool salesOrdersSaveKeepsSavedRate(const ExChangeRateCustomOperation& custom) {
    // Both saved values must be present and the magnification unchanged; otherwise the saved rate
    // no longer applies.
    if (!custom.savedExchangeRate || !custom.savedMagnifyNum ||
        *custom.savedMagnifyNum != custom.magnification)
        return false;
    const core_module::Decimal magnification =
        core_module::parseDecimalOrZero(std::to_string(custom.magnification));
    // Take a saved rate of 1 with magnification 3: the rate is 0.333333333333333333, the product
    // 0.999999999999999999 and the gap 1e-18, inside the bound of 3e-18.
    const core_module::Decimal gap = core_module::parseDecimalOrZero(*custom.savedExchangeRate) -
                                     core_module::parseDecimalOrZero(custom.rate) * magnification;
    const core_module::Decimal bound = core_module::parseDecimalOrZero("1e-18") * magnification;
    const core_module::Decimal zero = core_module::parseDecimalOrZero("0");
    // Both comparisons are strict, so a magnification of 0 gives a bound of 0 and never counts as
    // kept.
    return core_module::compare(gap, bound) < 0 && core_module::compare(gap, zero - bound) > 0;
}

SalesOrdersRateMembers salesOrdersSaveCustomRate(const ExChangeRateCustomOperation& custom) {
    // Sending the saved text's value avoids a rounded product: 1 stays 1 in the example above.
    if (salesOrdersSaveKeepsSavedRate(custom))
        return {.exchangeDate = custom.date,
                .magnifyNum = custom.savedMagnifyNum,
                .exchangeRate =
                    core_module::decimalText(core_module::parseDecimalOrZero(*custom.savedExchangeRate))};
    // The custom rate is per single unit, so 0.071 with magnification 100 is sent as 7.1.
    const core_module::Decimal product =
        core_module::parseDecimalOrZero(custom.rate) *
        core_module::parseDecimalOrZero(std::to_string(custom.magnification));
    return {.exchangeDate = custom.date,
            .magnifyNum = custom.magnification,
            .exchangeRate = core_module::decimalText(product)};
}

SalesOrdersRateMembers salesOrdersSaveLatestRate(const ExChangeRateLatestOperation& latest) {
    // No rate gives empty members; salesOrdersSaveStopsForRate catches this case beforehand.
    if (!latest.rate) return {};
    const ExchangeRateEntity& rate = *latest.rate;
    return {.exchangeDate = rate.effectiveDate,
            .magnifyNum = rate.magnifyNum,
            .exchangeRate = rate.rate.empty() ? std::string("1") : rate.rate};
}

}  // namespace

// A custom operation never counts as missing, since get_if then gives null.
bool salesOrdersRateMissing(const ExChangeRateOperation& operation, bool multiCurrency) {
    const auto* latest = std::get_if<ExChangeRateLatestOperation>(&operation);
    return multiCurrency && latest && !latest->rate;
}

// True means the caller must abandon the save; the warning has already been shown.
bool salesOrdersSaveStopsForRate(const ExChangeRateOperation& operation, bool multiCurrency) {
    if (!salesOrdersRateMissing(operation, multiCurrency)) return false;
    showDocumentWarning(erp_module::ErpTexts().save_rate_failed());
    return true;
}

SalesOrdersRateMembers salesOrdersRateMembers(const ExChangeRateOperation& operation, bool multiCurrency) {
    if (!multiCurrency) return {};
    if (const auto* custom = std::get_if<ExChangeRateCustomOperation>(&operation))
        return salesOrdersSaveCustomRate(*custom);
    // std::get throws if the variant holds another kind, so a new kind needs its own branch above.
    return salesOrdersSaveLatestRate(std::get<ExChangeRateLatestOperation>(operation));
}

std::string salesOrdersAttachmentName(const QString& path) {
    // "a/b/c.png" gives "c.png", a path without a slash comes back whole, and one ending in a
    // slash gives an empty name.
    return path.section(QLatin1Char('/'), -1).toStdString();
}

}  // namespace erp_module
