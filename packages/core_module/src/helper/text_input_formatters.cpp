#include "core_module/src/helper/text_input_formatters.h"

#include "core_base/src/helper/decimal.h"

#include <QRegularExpression>

namespace core_module {

TextEditingValue applyInputFormatters(const std::vector<InputFormatter>& formatters,
                                      const TextEditingValue& oldValue, const TextEditingValue& newValue) {
    TextEditingValue value = newValue;
    for (const auto& formatter : formatters) value = formatter(oldValue, value);
    return value;
}

InputFormatter allowCharactersInputFormatter(QString allowed) {
    return [allowed = std::move(allowed)](const TextEditingValue&, const TextEditingValue& newValue) {
        TextEditingValue kept;
        for (qsizetype i = 0; i < newValue.text.size(); ++i) {
            if (!allowed.contains(newValue.text[i])) continue;
            kept.text += newValue.text[i];
            if (i < newValue.cursor) ++kept.cursor;
        }
        return kept;
    };
}

InputFormatter digitsOnlyInputFormatter() {
    return allowCharactersInputFormatter(QStringLiteral("0123456789"));
}

InputFormatter decimalInputFormatter() {
    return allowCharactersInputFormatter(QStringLiteral("0123456789."));
}

TextEditingValue AmountTextInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                            const TextEditingValue& newValue) const {
    if (newValue.text.isEmpty()) return newValue;
    const QString sign = allowMinus ? QStringLiteral("-?") : QString();
    const QString fraction =
        decimalDigits > 0 ? QStringLiteral("(\\.\\d{0,%1})?").arg(decimalDigits) : QString();
    const QRegularExpression shape(
        QStringLiteral("^%1\\d{0,%2}%3$").arg(sign).arg(integerDigits).arg(fraction));
    return shape.match(newValue.text).hasMatch() ? newValue : oldValue;
}

AmountTextInputFormatter::operator InputFormatter() const {
    return [self = *this](const TextEditingValue& o, const TextEditingValue& n) {
        return self.formatEditUpdate(o, n);
    };
}

TextEditingValue MaxNumLimitInputFormatter::formatEditUpdate(const TextEditingValue&,
                                                             const TextEditingValue& newValue) const {
    const std::string typed = newValue.text.trimmed().toStdString();
    const std::string limit = maximum.trimmed().toStdString();
    if (compare(parseDecimalOrZero(typed), parseDecimalOrZero(limit)) > 0)
        return TextEditingValue::atEnd(maximum);
    return TextEditingValue::atEnd(newValue.text);
}

MaxNumLimitInputFormatter::operator InputFormatter() const {
    return [self = *this](const TextEditingValue& o, const TextEditingValue& n) {
        return self.formatEditUpdate(o, n);
    };
}

}  // namespace core_module
