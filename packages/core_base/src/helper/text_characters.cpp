/*
 * Walks UTF-16 text by code point. Counting, cutting and the visibility test all step with
 * nextCharacter, so they agree on where a character ends, also for a lone surrogate.
 */
#include "core_base/src/helper/text_characters.h"

namespace core_module {

namespace {

// Where the character at `at` ends: past both halves of a pair, else past the one unit.
qsizetype nextCharacter(QStringView text, qsizetype at) {
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) return at + 2;
    return at + 1;
}

}  // namespace

qsizetype characterCount(QStringView text) {
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size(); at = nextCharacter(text, at)) ++count;
    return count;
}

// For "a", an emoji and "b", two characters end at unit 3: one unit plus a pair. A count of zero
// or less gives 0.
qsizetype unitsOfCharacters(QStringView text, qsizetype characters) {
    qsizetype at = 0;
    for (qsizetype taken = 0; taken < characters && at < text.size(); ++taken) at = nextCharacter(text, at);
    return at;
}

QString cutToCharacters(const QString& text, qsizetype characters) {
    // A text has at least as many units as characters, so one with this few units needs no cut and
    // no walk.
    if (text.size() <= characters) return text;
    return text.left(unitsOfCharacters(text, characters));
}

bool hasVisibleCharacter(QStringView text) {
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype next = nextCharacter(text, at);
        const char32_t c =
            next - at == 2 ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
        // Moves on before the switch, because `continue` in it goes straight to the next round of
        // the loop.
        at = next;
        switch (QChar::category(c)) {
            case QChar::Mark_NonSpacing:
            case QChar::Mark_SpacingCombining:
            case QChar::Mark_Enclosing:
            case QChar::Separator_Space:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph:
            case QChar::Other_Control:
            case QChar::Other_Format:
            // A surrogate category here means a lone half, since a full pair was joined to its
            // code point above. Categories not listed, private use among them, count as visible.
            case QChar::Other_Surrogate:
            case QChar::Other_NotAssigned:
                continue;
            default:
                return true;
        }
    }
    return false;
}

}  // namespace core_module
