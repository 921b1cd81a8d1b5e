/*
 * Turns a decimal text into the amount shown on screen. MoneyFormatter::format first gets a plain
 * text with a '.' point, by rounding, cutting or plain parsing, then splits it into sign, whole
 * part and fraction, groups the whole part and joins the pieces with the separators.
 * formatCurrency builds on it, asking for the amount without isolation so that it can place the
 * symbol and wrap the whole once. Settings missing from the options come from Config::symbol(),
 * which is read on each call.
 */
#include "core_base/src/helper/money_formatter.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/text_direction.h"

#include <vector>

namespace core_module {

namespace {

// The ASCII set of the regex class \w. groupThousands needs it to tell where a word boundary lies.
bool isWordChar(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
}
bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Inserts the separator where "\B(?=(\d{3})+(?!\d))" matches: inside a word, before a run of
// digits whose length is a multiple of three. One pass from the right counts each position's run
// of digits, so the work is linear in the text however long its runs.
QString groupThousands(const QString& text, const QString& separator) {
    // One extra element stays 0 after the last character, so runFrom[i + 1] is valid there too.
    std::vector<qsizetype> runFrom(static_cast<std::size_t>(text.size()) + 1, 0);
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        runFrom[i] = isAsciiDigit(text[i]) ? runFrom[i + 1] + 1 : 0;
    QString out;
    out.reserve(text.size() + text.size() / 3 * separator.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Equal kinds on both sides mean no word boundary. For "1234567" the runs are
        // 7,6,5,4,3,2,1: a separator goes before index 1 (run 6) and index 4 (run 3), giving
        // "1,234,567". For "123456" index 0 also has a run of 6, but i > 0 keeps a separator from
        // leading the text.
        if (i > 0 && isWordChar(text[i - 1]) == isWordChar(text[i])) {
            const qsizetype run = runFrom[i];
            if (run > 0 && run % 3 == 0) out += separator;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

QString MoneyFormatter::format(std::optional<std::string_view> value, const Options& options) {
    const auto& symbol = config_module::Config::symbol();
    const int d = options.decimalDigits.value_or(symbol.decimalDigits);
    const QString decimalSep = options.decimalSeparator.value_or(symbol.decimalSep);
    const QString groupSep = options.thousandSeparator.value_or(symbol.groupSep);

    QString t;
    // digitsFlag is tested first, so without it the round option has no effect and the fraction is
    // neither padded nor cut to d places.
    if (!options.digitsFlag) {
        t = QString::fromStdString(decimalText(parseDecimalOrZero(value)));
    } else if (options.round) {
        t = QString::fromStdString(roundedDecimalText(parseDecimalOrZero(value), d));
    } else {
        t = value ? QString::fromUtf8(value->data(), static_cast<qsizetype>(value->size())) : QString();
        const qsizetype point = t.indexOf(QLatin1Char('.'));
        // Cuts without rounding: "1234.567" with d = 2 has its point at 4 and keeps 7 units,
        // "1234.56". Text shorter than that stays whole.
        if (point >= 0 && d >= 0) t.truncate(std::min(t.size(), point + 1 + d));
    }

    const qsizetype point = t.indexOf(QLatin1Char('.'));
    QString integer = point >= 0 ? t.left(point) : t;
    QString fraction = point >= 0 ? t.mid(point + 1) : QString();
    // The sign is taken off before grouping and put back in front of the finished whole part.
    const QString sign = integer.contains(QLatin1Char('-')) ? QStringLiteral("-") : QString();
    integer.remove(QLatin1Char('-'));
    // Brings the fraction to exactly d places: "5" with d = 2 becomes "50". A negative d counts as
    // 0 here, because truncate needs a length that is not negative.
    if (options.digitsFlag) {
        if (fraction.size() < d)
            fraction += QString(d - fraction.size(), QLatin1Char('0'));
        else
            fraction.truncate(std::max(d, 0));
    }
    QString result = sign + groupThousands(integer, groupSep);
    if (d != 0 && !fraction.isEmpty()) result += decimalSep + fraction;
    return options.isolated ? leftToRightRun(result) : result;
}

QString MoneyFormatter::format(const QString& value, const Options& options) {
    // The view points into this local string, which lives until the nested call has returned its
    // own QString.
    const std::string utf8 = value.toStdString();
    return format(std::string_view(utf8), options);
}

QString formatCurrency(std::optional<std::string_view> value, const CurrencyOptions& options) {
    const QString symbol = (options.currencySymbol && !options.currencySymbol->isEmpty())
                               ? *options.currencySymbol
                               : config_module::Config::symbol().currencySymbol;
    // With isolation on, a right-to-left application would put an isolate mark first, and the test
    // for a leading '-' below would miss the sign.
    const QString amount = MoneyFormatter::format(value, {.decimalDigits = options.decimalDigits,
                                                          .digitsFlag = options.digitsFlag,
                                                          .round = options.round,
                                                          .isolated = false});
    // a negative amount's sign goes before the symbol: "-KSh913.74", never "KSh-913.74"
    if (amount.startsWith(QLatin1Char('-'))) return leftToRightRun(QLatin1Char('-') + symbol + amount.mid(1));
    return leftToRightRun(symbol + amount);
}

QString formatCurrency(const QString& value, const CurrencyOptions& options) {
    const std::string utf8 = value.toStdString();
    return formatCurrency(std::string_view(utf8), options);
}

}  // namespace core_module
