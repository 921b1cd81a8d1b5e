/*
 * Turns the optional currency, amount and date texts of a document into what a list card shows.
 * Money takes its symbol from the company's settings or the document, then goes through the shared
 * formatter. A date is read against a fixed set of forms and written back in the company's
 * pattern, with the text itself as the last resort. The settings are read on each call, so nothing
 * is cached here.
 */
#include "erp_module/src/text/erp_list_card_text.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"

#include <QDateTime>
#include <QLocale>

#include <array>

namespace erp_module {

namespace {

// The forms the server writes a document's date in; a day-first one is the company's own.
QDateTime erpListReadDate(const QString& text) {
    // A form must match the whole text, so a date with a time never passes as a bare day. With
    // slashes the day comes first: 05/04/2024 is 5 April.
    static const std::array<QString, 8> kForms = {
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
        QStringLiteral("yyyy-MM-dd"),          QStringLiteral("dd/MM/yyyy HH:mm:ss"),
        QStringLiteral("dd/MM/yyyy HH:mm"),    QStringLiteral("dd/MM/yyyy"),
        QStringLiteral("dd-MM-yyyy"),          QStringLiteral("yyyy/MM/dd")};
    const QLocale english(QLocale::English);
    for (const QString& form : kForms) {
        const QDateTime read = english.toDateTime(text, form);
        if (read.isValid()) return read;
    }
    return {};
}

}  // namespace

QString erpListCurrencySymbol(const std::optional<std::string>& named) {
    const auto& company = config_module::Config::symbol();
    if (!named || named->empty()) return company.currencySymbol;
    const QString text = QString::fromStdString(*named).trimmed();
    // With the code KES and the symbol KSh, "kes" gives KSh. Without a company symbol the
    // document's own text is kept, so the amount does not lose its currency.
    if (!company.currencySymbol.isEmpty() && text.compare(company.currencyCode, Qt::CaseInsensitive) == 0)
        return company.currencySymbol;
    return text;
}

QString erpListCardMoney(const std::optional<std::string>& currency,
                         const std::optional<std::string>& amount) {
    // The view points into the caller's amount, which outlives the formatting call; a missing
    // amount stays distinct from an empty one.
    const auto written = amount ? std::optional<std::string_view>(*amount) : std::nullopt;
    return core_module::formatCurrency(written, {.currencySymbol = erpListCurrencySymbol(currency)});
}

QString erpListCardDate(const std::optional<std::string>& text) {
    if (!text || text->empty()) return QStringLiteral("--");
    const QString written = QString::fromStdString(*text).trimmed();
    const QDateTime read = erpListReadDate(written);
    if (!read.isValid()) return core_module::leftToRightRun(written);
    const QString companyDay = core_module::withoutTimeOfDay(config_module::Config::symbol().dateTimeFormat);
    // A company pattern that yields no text, an empty one for example, would leave the card blank,
    // so a fixed format steps in.
    if (core_module::formatDateOrEmpty(read, companyDay).isEmpty())
        return core_module::displayDateAs(read, core_module::AppDateFormat::format8);
    return core_module::displayDateOrEmpty(read, companyDay);
}

}  // namespace erp_module
