#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace pos_module::escpos {

// The printer's code pages: Latin-1 for code points up to 255, GBK above (through iconv).
bool gbkCanEncode(char32_t codePoint);

// The text as the receipt lays it out: the direction marks of right-to-left text (isolates around
// amounts) go; every other character stays, those no code page holds included.
QString printableReceiptText(const QString& text);

// Whether Latin-1 and GBK hold the character (or the generator replaces it by one they hold).
bool codePagesHold(char32_t codePoint);
// Whether they hold every character of the text; a line they don't prints as a picture.
bool codePagesHold(const QString& text);

// The generator's replacements: right single quotation mark and acute accent to "'", the
// right-pointing guillemet to '"', no-break space to " ", bullet to ".".
QString withPrinterReplacements(const QString& text);

// Appends the Latin-1 bytes of the text; a character above 255 is written as "?" (never reached
// by a receipt: its lines the code pages can't hold go as pictures).
void appendLatin1(std::vector<uint8_t>& out, QStringView text);
// Appends the GBK bytes of the text; a character that GBK lacks is written as "?".
void appendGbk(std::vector<uint8_t>& out, QStringView text);

}  // namespace pos_module::escpos
