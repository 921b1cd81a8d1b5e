/*
 * Turns one key press into the field's next text: an empty key deletes, while any other key builds
 * a candidate that is kept only if the whole of it fits the pattern. The two rules share the
 * delete and append helpers and differ in their pattern and in how they build the candidate. No
 * text is remembered between calls; only the compiled patterns are.
 */
#include "pos_module/src/ui/dialog/keypad_rules.h"

#include "pos_module/src/helper/utils/display_text.h"

#include <QRegularExpression>
#include <QStringList>

namespace pos_module {
namespace {

std::optional<QString> keypadDeleteLast(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text.left(text.size() - 1);
}

std::optional<QString> keypadAcceptIfWhole(const QRegularExpression& pattern, const QString& candidate) {
    if (!pattern.match(candidate).hasMatch()) return std::nullopt;
    return candidate;
}

// A typed digit replaces a lone zero; a point after it keeps it.
QString keypadAppend(const QString& text, const QString& key) {
    if (text == QStringLiteral("0")) return key == QStringLiteral(".") ? QStringLiteral("0.") : key;
    return text + key;
}

}  // namespace

std::optional<QString> applyPriceKey(const QString& text, const QString& key, bool isAdd) {
    // Deleting skips the pattern: "5" becomes "", which the pattern would refuse, yet the field
    // must be able to become empty.
    if (key.isEmpty()) return keypadDeleteLast(text);
    static const QRegularExpression pattern(
        formatWithArgs(QStringLiteral(R"(^(?!0\d)(0|[1-9]\d{0,%s})(\.\d{0,%s})?$)"),
                       {QStringLiteral("8"), QStringLiteral("4")}));
    const QString candidate =
        isAdd ? QString::fromStdString(addDecimalTexts(text.toStdString(), key.toStdString()))
              : keypadAppend(text, key);
    return keypadAcceptIfWhole(pattern, candidate);
}

std::optional<QString> applyQuantityKey(const QString& text, const QString& key) {
    if (key.isEmpty()) return keypadDeleteLast(text);
    // "12345" with "6" has six integer digits and is refused; "12345" with "." passes, because the
    // decimals after the point may be empty.
    static const QRegularExpression pattern(formatWithArgs(QStringLiteral(R"(^\d{1,%s}(\.\d{0,%s})?$)"),
                                                           {QString::number(5), QStringLiteral("4")}));
    const QString candidate =
        text.isEmpty() && key == QStringLiteral(".") ? QStringLiteral("0.") : keypadAppend(text, key);
    return keypadAcceptIfWhole(pattern, candidate);
}

}  // namespace pos_module
