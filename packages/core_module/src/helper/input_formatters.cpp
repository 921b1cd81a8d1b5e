/*
 * Decides, edit by edit, which value a text field keeps: the new one as it came, the old one to
 * refuse the edit, or a rewritten text with the cursor at its end. The quantity and signed-amount
 * rules match the whole new text against a pattern built from their digit limits. The numeric
 * limit instead works out the inserted piece from the two cursors and then judges by how the old
 * text began. Nothing is remembered between calls.
 */
#include "core_module/src/helper/input_formatters.h"

#include <QLocale>
#include <QRegularExpression>

namespace core_module {

TextEditingValue QtyTextInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                         const TextEditingValue& newValue) const {
    QString text = newValue.text;
    if (text.isEmpty()) return newValue;
    // A leading point gets its zero before the check, so "." becomes "0." and the added zero
    // counts as an integer digit.
    if (text.startsWith(QLatin1Char('.'))) text.prepend(QLatin1Char('0'));
    const QRegularExpression shape(
        QStringLiteral("^\\d{0,%1}(\\.\\d{0,%2})?$").arg(integerDigits).arg(decimalDigits));
    if (!shape.match(text).hasMatch()) return oldValue;
    // "007" becomes "7" and "00.5" becomes "0.5"; the lookahead spares the last zero when no digit
    // follows, so "00" becomes "0".
    if (text.size() >= 2 && !text.startsWith(QStringLiteral("0."))) {
        static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=\\d)"));
        text.remove(leadingZeros);
    }
    return TextEditingValue::atEnd(text);
}

TextEditingValue SignedAmountTextInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                                  const TextEditingValue& newValue) const {
    if (newValue.text.isEmpty()) return newValue;
    // Unfinished entries such as "-" and "-." match too, or a negative amount could not be typed
    // from its start.
    const QRegularExpression shape(decimalDigits > 0
                                       ? QStringLiteral("^-?\\d{0,9}(\\.\\d{0,%1})?$").arg(decimalDigits)
                                       : QStringLiteral("^-?\\d{0,9}$"));
    return shape.match(newValue.text).hasMatch() ? newValue : oldValue;
}

namespace {
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}
}  // namespace

TextEditingValue NumberInputLimit::formatEditUpdate(const TextEditingValue& oldValue,
                                                    const TextEditingValue& newValue) const {
    const QString& o = oldValue.text;
    const QString& n = newValue.text;
    if (n.size() <= o.size()) return newValue;  // only edits that add text are examined
    const qsizetype from = std::clamp<qsizetype>(oldValue.cursor, 0, n.size());
    // Old "12" with the cursor at 1 and new "132" with the cursor at 2 give x = "3".
    const qsizetype to = std::clamp<qsizetype>(newValue.cursor, from, n.size());
    const QString x = n.mid(from, to - from);
    const TextEditingValue reject = oldValue;
    const TextEditingValue accept = newValue;

    QString allowed = allowedChar;
    allowed.remove(QLatin1Char('-'));
    if (!allowed.contains(x)) return reject;

    const auto exceeds = [&](const QString& text) {
        if (!maxValue) return false;
        const auto v = number(text);  // a text that is no number is not held against the limit
        return v && *v > *maxValue;
    };

    if (o.isEmpty()) {
        // With a largest value of 5, a first "7" turns into "5.0"; exceeds() is true only when
        // maxValue is set, so reading it here is valid.
        if (exceeds(n) && *maxValue < 10) {
            QString capped = QString::number(*maxValue, 'g', QLocale::FloatingPointShortest);
            if (!capped.contains(QLatin1Char('.')) && !capped.contains(QLatin1Char('e')))
                capped += QStringLiteral(".0");
            return TextEditingValue::atEnd(capped);
        }
        return accept;
    }

    const QChar dot = QLatin1Char('.');
    const QChar minus = QLatin1Char('-');
    if (n.count(dot) > 1) return reject;
    if (exceeds(n)) return reject;
    if (decimal) {
        const qsizetype point = n.indexOf(dot);
        if (point >= 0 && n.size() - point - 1 > *decimal) return reject;
    }
    if (o.startsWith(minus)) {
        if (o.contains(dot) && x == dot) return reject;
        if (x == minus) return reject;
        if (o.contains(dot) && n.size() > 2 && n[2] != dot && n[1] == QLatin1Char('0')) return reject;
        if (n.size() > 2 && n.startsWith(QStringLiteral("-00"))) return reject;
        // Refuses "-05" but lets "-0.5" through, since that one has its point.
        if (n.size() > 2 && !n.contains(dot) && n[1] == QLatin1Char('0')) return reject;
        if (!n.startsWith(minus)) return reject;
        return accept;
    }
    if (o.startsWith(QLatin1Char('0'))) {
        if (n.size() > 1 && n.startsWith(QStringLiteral("00"))) return reject;
        if (n.contains(minus) && !n.startsWith(minus)) return reject;
        if (o.contains(dot) && x == dot) return reject;
        if (n.startsWith(QLatin1Char('0')) && n.size() > 1 && n[1] != dot) return reject;
        return accept;
    }
    if (!n.contains(dot)) return accept;
    if (n.contains(minus) && !n.startsWith(minus)) return reject;
    if (o.contains(dot) && x == dot) return reject;
    // The old text starts with neither minus nor zero here: "1.5" may not become "01.5", while
    // ".5" may become "0.5".
    if (o.contains(dot) && !o.startsWith(dot) && n.startsWith(QLatin1Char('0'))) return reject;
    return accept;
}

}  // namespace core_module
