/*
 * Fills "%s" placeholders and joins figures to their units for display. The two fillers differ:
 * format takes one argument and also turns "%%" into "%", while fillEach takes a list and leaves
 * "%%" alone.
 */
#include "core_base/src/helper/string_ext.h"

namespace core_module {

QString textOrEmpty(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

// Builds a new text in one pass, so placeholders inside the argument are not looked at again. "%s:
// 5%% of %s" with "A" gives "A: 5% of %s". A '%' at the very end is copied as it is.
QString StringExt::format(const QString& text, const QString& argument) {
    QString out;
    out.reserve(text.size() + argument.size());
    bool used = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            if (next == QLatin1Char('s') && !used) {
                out += argument;
                used = true;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString StringExt::fillEach(QString text, const QStringList& values) {
    qsizetype from = 0;
    for (const auto& value : values) {
        const auto at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0) break;
        text.replace(at, 2, value);
        // Continues after the inserted value: "%s-%s" with "%s" and "b" gives "%s-b". Values left
        // over are ignored, and placeholders left over stay.
        from = at + value.size();
    }
    return text;
}

QString keepFiguresWithUnits(QString text) {
    // The bounds leave out the first and last character, so both neighbours of the blank exist.
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char(' ') || !text[i - 1].isDigit() || !text[i + 1].isLetter()) continue;
        // a number ("#98") is no figure with a unit
        qsizetype start = i - 1;
        while (start > 0 && (text[start - 1].isDigit() || text[start - 1] == QLatin1Char('.') ||
                             text[start - 1] == QLatin1Char(',')))
            --start;
        if (start > 0 && text[start - 1] == QLatin1Char('#')) continue;
        text[i] = QChar::Nbsp;
    }
    return text;
}

}  // namespace core_module
