#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace pos_module::escpos {

// The printer's code pages: Latin-1 for code points up to 255, GBK above (through iconv).
bool gbkCanEncode(char32_t codePoint);

// Every character above 255 that GBK lacks (Arabic letters, emoji ...) becomes "?", so that a
// user's name never stops a receipt. The characters the generator replaces itself stay; the
// direction marks of right-to-left text (isolates around amounts) go.
QString printableReceiptText(const QString& text);

// The generator's replacements: right single quotation mark and acute accent to "'", the
// right-pointing guillemet to '"', no-break space to " ", bullet to ".".
QString withPrinterReplacements(const QString& text);

// Appends the Latin-1 bytes of the text; a character above 255 is written as "?".
void appendLatin1(std::vector<uint8_t>& out, QStringView text);
// Appends the GBK bytes of the text; a character that GBK lacks is written as "?".
void appendGbk(std::vector<uint8_t>& out, QStringView text);

}  // namespace pos_module::escpos
