#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QImage;

namespace pos_module::escpos {

enum class EscPosAlign { left, center, right };
enum class EscPosFont { a, b };

struct EscPosStyle {
    bool bold = false;
    EscPosAlign align = EscPosAlign::left;
    int height = 1;                  // 1 or 2
    int width = 1;                   // 1 or 2
    std::optional<EscPosFont> font;  // none: the command is not sent

    bool operator==(const EscPosStyle&) const = default;
};

// Writes ESC/POS commands into one growing buffer. It remembers the style it last sent and sends
// only the parts of a requested style that differ.
class EscPosGenerator {
public:
    EscPosGenerator();

    // ESC @; the remembered style becomes the plain one.
    void reset();
    // GS L 0 0 and GS W with the print width in dots; lines printed as pictures take that width.
    void printArea(int widthDots);
    // The font lines printed as pictures are drawn in (empty: the default font).
    void setPictureFont(QString family);
    // One printed line; a line holding characters above 255 is written in runs of single-byte and
    // double-byte (GBK) characters. A line with a character neither code page holds (Arabic,
    // emoji ...) is printed as a picture of the line, the print width wide.
    void textLine(const QString& line, const EscPosStyle& style);
    // GS v 0 of the image, 1 bit per pixel; a pixel is black when its grey value is below 128.
    void rasterImage(const QImage& image, EscPosAlign align);
    // The printer's own QR code, centred: module size 4, error correction L.
    void qrCode(const QString& data);
    void feed(int lines);
    // Five line feeds and a full cut.
    void cut();

    // The bytes written so far, copied once.
    QByteArray bytes() const;

private:
    void put(std::initializer_list<uint8_t> bytes);
    void putLowHigh(int value);
    void sendStyle(const EscPosStyle& style);

    std::vector<uint8_t> out_;
    EscPosStyle sent_;
    int widthDots_ = 576;
    QString pictureFont_;
};

}  // namespace pos_module::escpos
