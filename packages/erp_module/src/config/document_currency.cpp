/*
 * Chooses the currency text for a document's totals: the named one first, then the configured one
 * unless the company is multi-currency, else an empty string, which titleWithCurrency turns into a
 * title without brackets.
 */
#include "erp_module/src/config/document_currency.h"

#include "config_module/src/config.h"
#include "erp_module/src/config/current_company.h"

namespace erp_module {

namespace {

// A multi-currency company's document without a currency is in none known: its totals name none.
bool documentCurrencyIsTheCompanys() {
    // The value 1 alone means multi-currency; any other answer lets the configured currency stand
    // in.
    return currentCompanyMultiCurrency() != 1;
}

}  // namespace

QString documentCurrencyCode(const std::optional<std::string>& named) {
    if (named && !named->empty()) return QString::fromStdString(*named);
    return documentCurrencyIsTheCompanys() ? config_module::Config::symbol().currencyCode : QString();
}

QString documentCurrencySymbol(const std::optional<std::string>& named) {
    if (named && !named->empty()) return QString::fromStdString(*named);
    if (!documentCurrencyIsTheCompanys()) return {};
    const auto& company = config_module::Config::symbol();
    // A configuration without a symbol falls back to its code.
    return company.currencySymbol.isEmpty() ? company.currencyCode : company.currencySymbol;
}

QString titleWithCurrency(const QString& title, const QString& currency) {
    return currency.isEmpty() ? title : title + QLatin1Char('(') + currency + QLatin1Char(')');
}

}  // namespace erp_module
