/*
 * Decides which characters the printer's Latin-1 and GBK modes can carry, and encodes them. A line
 * is meant to be cleaned by printableReceiptText, tested with codePagesHold, then passed run by
 * run through withPrinterReplacements and one of the append functions. The test and the
 * replacement share one table, so a character counted as printable for its substitute must be
 * replaced before it is encoded. The append functions do not fail: what they cannot encode becomes
 * a question mark.
 */
#include "pos_module/src/receipt/escpos/escpos_text_encoding.h"

#include "core_base/src/helper/text_direction.h"

#include <QList>
#include <QStringView>

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace pos_module::escpos {

namespace {

// One converter per thread: an iconv descriptor keeps state and is not shared between threads.
class EscPosGbkConverter {
public:
    // The byte order is named because encode lays out the bytes itself, low byte first. A failed
    // open gives iconv_t(-1), which the other methods check for.
    EscPosGbkConverter() : cd_(iconv_open("GBK", "UTF-32LE")) {}
    ~EscPosGbkConverter() {
        if (cd_ != iconv_t(-1)) iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    EscPosGbkConverter(const EscPosGbkConverter&) = delete;
    EscPosGbkConverter& operator=(const EscPosGbkConverter&) = delete;

    // The GBK bytes of one code point; 0 bytes when GBK has no such character.
    int encode(char32_t codePoint, std::array<char, 8>& bytes) {
        if (cd_ == iconv_t(-1)) return 0;
        // U+4E2D becomes 2D 4E 00 00 and comes back as the two GBK bytes D6 D0.
        std::array<char, 4> in{char(codePoint & 0xFF), char((codePoint >> 8) & 0xFF),
                               char((codePoint >> 16) & 0xFF), char((codePoint >> 24) & 0xFF)};
        char* inPtr = in.data();
        size_t inLeft = in.size();
        char* outPtr = bytes.data();
        size_t outLeft = bytes.size();
        // Returns the descriptor to its initial state, so an earlier failed conversion has no
        // effect on this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        const size_t done = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
        if (done == size_t(-1)) return 0;
        return int(bytes.size() - outLeft);
    }

private:
    iconv_t cd_;
};

EscPosGbkConverter& escPosGbkConverter() {
    // Opened on a thread's first use and closed when that thread ends.
    thread_local EscPosGbkConverter converter;
    return converter;
}

bool isSurrogate(char32_t codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

// Each substitute is plain ASCII and a single UTF-16 unit, so text keeps its length and both
// encoders can write the result.
char32_t escPosReplacement(char32_t codePoint) {
    switch (codePoint) {
        case 0x2019:
        case 0x00B4:
            return U'\'';
        case 0x00BB:
            return U'"';
        case 0x00A0:
            return U' ';
        case 0x2022:
            return U'.';
        default:
            return codePoint;
    }
}

}  // namespace

bool gbkCanEncode(char32_t codePoint) {
    // ASCII is answered without the converter, so it holds even when iconv could not be opened.
    if (codePoint < 0x80) return true;
    if (isSurrogate(codePoint) || codePoint > 0x10FFFF) return false;
    std::array<char, 8> bytes{};
    return escPosGbkConverter().encode(codePoint, bytes) > 0;
}

bool codePagesHold(char32_t codePoint) {
    // Up to 0xFF the Latin-1 run carries the character, so é passes without a GBK lookup; • passes
    // through its substitute. Without a converter, Chinese text fails here and its lines are
    // printed as pictures.
    return codePoint <= 0xFF || escPosReplacement(codePoint) != codePoint || gbkCanEncode(codePoint);
}

bool codePagesHold(const QString& text) {
    // Works on whole code points, so an emoji is tested as one character and not as two
    // surrogates. Empty text passes.
    const QList<uint> codePoints = QStringView(text).toUcs4();
    return std::all_of(codePoints.begin(), codePoints.end(),
                       [](uint codePoint) { return codePagesHold(char32_t(codePoint)); });
}

QString printableReceiptText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const char32_t codePoint : QStringView(text).toUcs4()) {
        if (core_module::isDirectionMark(codePoint)) continue;
        const char32_t one[] = {codePoint};
        out += QString::fromUcs4(one, 1);
    }
    return out;
}

QString withPrinterReplacements(const QString& text) {
    QString out = text;
    // Going unit by unit is enough, as no entry of the table lies above 0xFFFF.
    for (auto& c : out) {
        const char32_t replaced = escPosReplacement(c.unicode());
        if (replaced != c.unicode()) c = QChar(char16_t(replaced));
    }
    return out;
}

void appendLatin1(std::vector<uint8_t>& out, QStringView text) {
    for (const QChar c : text) out.push_back(c.unicode() <= 0xFF ? uint8_t(c.unicode()) : uint8_t('?'));
}

void appendGbk(std::vector<uint8_t>& out, QStringView text) {
    std::array<char, 8> bytes{};
    for (const char32_t codePoint : text.toUcs4()) {
        const int n = isSurrogate(codePoint) ? 0 : escPosGbkConverter().encode(codePoint, bytes);
        // One question mark stands for the whole code point, even one that takes two UTF-16 units.
        if (n == 0) {
            out.push_back(uint8_t('?'));
            continue;
        }
        for (int i = 0; i < n; ++i) out.push_back(uint8_t(bytes[size_t(i)]));
    }
}

}  // namespace pos_module::escpos
