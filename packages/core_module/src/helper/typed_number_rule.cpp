#include "core_module/src/helper/typed_number_rule.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/string_ext.h"

namespace core_module {

namespace {

QString largestText(const TypedNumberRule& rule) {
    if (rule.maximum) return *rule.maximum;
    return QString(rule.integerDigits, QLatin1Char('9'));
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

bool TypedNumberRule::takes(const QString& typed) const {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return true;
    qsizetype i = 0;
    if (allowMinus && text.front() == QLatin1Char('-')) ++i;
    qsizetype whole = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++whole;
    qsizetype decimals = 0;
    bool point = false;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        point = true;
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++decimals;
        if (decimalDigits < 1) return false;
    }
    // on the way to a number: "5." and ".5" are taken, "-" alone where a minus is allowed
    if (i != text.size() || whole > integerDigits || decimals > decimalDigits) return false;
    if (whole == 0 && decimals == 0) return !point && i == 1;
    if (!maximum) return true;
    const std::string number = text.toStdString();
    return compare(parseDecimalOrZero(number), parseDecimalOrZero(maximum->toStdString())) <= 0;
}

QString TypedNumberRule::refusal(const QString& field) const {
    const QString lowest = allowMinus ? QStringLiteral("-") + largestText(*this) : QStringLiteral("0");
    if (decimalDigits < 1)
        return StringExt::fillEach(S::current().tip_field_takes_whole_number_between(),
                                   {field, lowest, largestText(*this)});
    return StringExt::fillEach(S::current().tip_field_takes_number_between(),
                               {field, lowest, largestText(*this), QString::number(decimalDigits)});
}

std::optional<QString> TypedNumberRule::refusalOf(const QString& field, const QString& text) const {
    if (takes(text)) return std::nullopt;
    return refusal(field);
}

}  // namespace core_module
