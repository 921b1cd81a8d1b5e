#include "pos_module/src/helper/utils/display_text.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "data_module/src/helper/date_text.h"
#include "pos_module/src/helper/utils/format_amount_text.h"

#include <QDateTime>

namespace pos_module {

std::string addDecimalTexts(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    const auto sum = core_module::parseDecimalOrZero(a) + core_module::parseDecimalOrZero(b);
    const std::string text = core_module::decimalText(sum);
    return text == "-0" ? "0" : text;
}

QString formatDateWith(const QDateTime& dateTime, const QString& pattern) {
    if (!dateTime.isValid()) return {};
    // The shared pattern reader takes a date text. The wall clock goes in marked as UTC, which it
    // writes unshifted and without daylight-saving gaps: the date-time shows in its own zone.
    const QString wallClock = dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
    return formatDateTextWith(wallClock, pattern);
}

QString formatDateTextWith(const QString& dateText, const QString& pattern) {
    // one left-to-right run inside right-to-left text: "05/03/2024 09:00:00", never its halves swapped
    return data_module::displayDateEnUsOrEmpty(dateText, pattern);
}

QString formatWithArgs(const QString& text, const QStringList& arguments) {
    QString out;
    out.reserve(text.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar kind = text[i + 1];
            if (kind == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            if (kind == QLatin1Char('s') && next < arguments.size()) {
                out += arguments[next++];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString currencyText(std::optional<std::string_view> amount) {
    const QString& symbol = config_module::Config::symbol().currencySymbol;
    if (!amount || amount->empty() || *amount == "null")
        return core_module::leftToRightRun(symbol + QLatin1Char('0'));
    return core_module::leftToRightRun(symbol +
                                       core_module::MoneyFormatter::format(amount, {.isolated = false}));
}

QString pricePerUnitText(std::optional<std::string_view> amount, const std::optional<std::string>& unit,
                         const std::optional<std::string>& baseUnit) {
    const auto named = [](const std::optional<std::string>& name) { return name && !name->empty(); };
    const std::string* shown = named(unit) ? &*unit : named(baseUnit) ? &*baseUnit : nullptr;
    QString text = currencyText(amount);
    if (shown) text += QLatin1Char('/') + QString::fromStdString(*shown);
    return core_module::leftToRightRun(text);
}

}  // namespace pos_module
