#pragma once

// Texts measured as a person counts them: in characters (Unicode code points), not in the UTF-16
// units a QString holds (an emoji or a rare CJK character takes two). A cut never splits a
// character in halves.

#include <QString>
#include <QStringView>

namespace core_module {

// The characters of the text; a lone half of a pair counts as one.
qsizetype characterCount(QStringView text);

// The UTF-16 length of the text's first `characters` characters (all of it when shorter).
qsizetype unitsOfCharacters(QStringView text, qsizetype characters);

// The text's first `characters` characters.
QString cutToCharacters(const QString& text, qsizetype characters);

// Whether the text has a character that shows: a letter, digit, punctuation or symbol, not only
// blanks, control characters, combining or format marks (joiners, direction marks).
bool hasVisibleCharacter(QStringView text);

}  // namespace core_module
