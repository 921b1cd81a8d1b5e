/*
 * Turns receipt lines, pictures and QR codes into ESC/POS bytes appended to one buffer, which
 * bytes() copies out. Every text line is first tested against the code pages: it goes out either
 * as runs of encoded characters or, through rasterImage, as a picture. Both ways pass through
 * sendStyle, which compares with the style sent last, so a style command written around it would
 * leave that memory wrong. The print width has to be set before the lines, because pictures of
 * text are drawn to it.
 */
#include "pos_module/src/receipt/escpos/escpos_generator.h"

#include "pos_module/src/receipt/escpos/escpos_text_encoding.h"
#include "pos_module/src/receipt/escpos/escpos_text_raster.h"

#include <QImage>
#include <QStringView>

#include <algorithm>

namespace pos_module::escpos {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kGs = 0x1D;
constexpr uint8_t kFs = 0x1C;
constexpr uint8_t kLineFeed = 0x0A;

uint8_t alignByte(EscPosAlign align) {
    switch (align) {
        case EscPosAlign::center:
            return 0x31;
        case EscPosAlign::right:
            return 0x32;
        case EscPosAlign::left:
            break;
    }
    return 0x30;
}

// Looks at UTF-16 units. Both halves of a surrogate pair are above 0xFF, so a pair is never split
// between two runs.
bool isWideUnit(QChar c) {
    return c.unicode() > 0xFF;
}

// Weighted by brightness: pure red gives 76 and prints black, pure green gives 149 and stays white
// at the threshold of 128.
int greyOf(QRgb pixel) {
    return int(0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel));
}

}  // namespace

EscPosGenerator::EscPosGenerator() {
    out_.reserve(4096);
}

void EscPosGenerator::put(std::initializer_list<uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

// ESC/POS takes two-byte numbers low byte first: 576 (0x0240) is written as 0x40, 0x02. Only the
// lower 16 bits are kept.
void EscPosGenerator::putLowHigh(int value) {
    put({uint8_t(value & 0xFF), uint8_t((value >> 8) & 0xFF)});
}

void EscPosGenerator::reset() {
    put({kEsc, 0x40});
    // ESC @ puts the printer back to its defaults. If the old style stayed remembered, the next
    // bold line after a bold one would go out without its bold command.
    sent_ = EscPosStyle{};
}

void EscPosGenerator::printArea(int widthDots) {
    put({kGs, 0x4C, 0x00, 0x00, kGs, 0x57});
    putLowHigh(widthDots);
    widthDots_ = widthDots;
}

void EscPosGenerator::setPictureFont(QString family) {
    pictureFont_ = std::move(family);
}

void EscPosGenerator::sendStyle(const EscPosStyle& style) {
    if (style.align != sent_.align) put({kEsc, 0x61, alignByte(style.align)});
    if (style.bold != sent_.bold) put({kEsc, 0x45, uint8_t(style.bold ? 0x01 : 0x00)});
    // A style without a font leaves the printer's font alone. It is still remembered as none, so
    // the next style that names a font sends the command again.
    if (style.font && style.font != sent_.font)
        put({kEsc, 0x4D, uint8_t(*style.font == EscPosFont::b ? 0x01 : 0x00)});
    // Width goes in the high four bits and height in the low four, each less one: double width and
    // height give 0x11, double width alone 0x10.
    if (style.width != sent_.width || style.height != sent_.height)
        put({kGs, 0x21, uint8_t((style.width - 1) * 16 + (style.height - 1))});
    sent_ = style;
}

void EscPosGenerator::textLine(const QString& line, const EscPosStyle& style) {
    // Direction marks go before the code page test, so they have no say in whether the line
    // becomes a picture.
    const QString text = printableReceiptText(line);
    if (!codePagesHold(text)) {
        // The picture already spans the print width, hence left alignment whatever the style asks
        // for.
        rasterImage(textLineRaster(text, style, widthDots_, pictureFont_), EscPosAlign::left);
        return;
    }
    put({kEsc, 0x24, 0x00, 0x00});
    const QStringView view(text);
    qsizetype start = 0;
    // Runs of code units above 255 go in double-byte mode; a line without them is one run.
    while (start < view.size()) {
        // "A中文1" is written as three runs: "A", "中文" and "1".
        const bool wide = isWideUnit(view[start]);
        qsizetype end = start + 1;
        while (end < view.size() && isWideUnit(view[end]) == wide) ++end;
        // Replacing comes after the split, so a ’ stays in its wide run and appendGbk writes it as
        // the single byte of '.
        const QString run = withPrinterReplacements(view.mid(start, end - start).toString());
        sendStyle(style);
        if (wide) {
            put({kFs, 0x26});
            appendGbk(out_, run);
        } else {
            put({kFs, 0x2E});
            appendLatin1(out_, run);
        }
        start = end;
    }
    // An empty line never enters the loop, so its style and character mode are sent here, ahead of
    // the line feed.
    if (view.isEmpty()) {
        sendStyle(style);
        put({kFs, 0x2E});
    }
    put({kLineFeed});
}

void EscPosGenerator::rasterImage(const QImage& image, EscPosAlign align) {
    sendStyle({.bold = false, .align = align});
    put({kFs, 0x2E});
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Rounded up to whole bytes: 570 dots need 72. The command takes the width in bytes but the
    // height in dots.
    const int widthBytes = (rgb.width() + 7) / 8;
    put({kGs, 0x76, 0x30, 0x00});
    putLowHigh(widthBytes);
    putLowHigh(rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int byte = 0; byte < widthBytes; ++byte) {
            uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = byte * 8 + bit;
                // The highest bit is the leftmost pixel. Positions past the image's right edge in
                // the last byte stay 0, which prints white.
                if (x < rgb.width() && greyOf(row[x]) < 128) bits |= uint8_t(0x80 >> bit);
            }
            out_.push_back(bits);
        }
    }
}

void EscPosGenerator::qrCode(const QString& data) {
    sendStyle({.bold = false, .align = EscPosAlign::center});
    put({kFs, 0x2E});
    put({kGs, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x43, 0x04});
    put({kGs, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x45, 0x30});
    // Latin-1 when it fits; otherwise UTF-8, which every phone's scanner reads.
    const bool latin1 = std::all_of(data.begin(), data.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    const QByteArray payload = latin1 ? data.toLatin1() : data.toUtf8();
    put({kGs, 0x28, 0x6B});
    // The length also counts the three bytes that follow it, before the payload: 20 payload bytes
    // give 23. A wrong count would make the printer take data for commands or the reverse.
    putLowHigh(int(payload.size()) + 3);
    put({0x31, 0x50, 0x30});
    out_.insert(out_.end(), payload.begin(), payload.end());
    // Prints the symbol stored by the command before, so it has to come last.
    put({kGs, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x51, 0x30});
}

void EscPosGenerator::feed(int lines) {
    // The count is sent as one byte, so it has to lie between 0 and 255.
    put({kEsc, 0x64, uint8_t(lines)});
}

void EscPosGenerator::cut() {
    put({kLineFeed, kLineFeed, kLineFeed, kLineFeed, kLineFeed, kGs, 0x56, 0x30});
}

QByteArray EscPosGenerator::bytes() const {
    return QByteArray(reinterpret_cast<const char*>(out_.data()), qsizetype(out_.size()));
}

}  // namespace pos_module::escpos
