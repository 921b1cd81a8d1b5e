#pragma once

#include <QString>

#include <optional>

namespace data_module {
struct ReceiptEntity;
}

namespace pos_module {

// A page of a receipt PDF in points. No height: the page is exactly as tall as its content.
struct ReceiptPageFormat {
    double width = 0;
    std::optional<double> height;
    double marginTop = 0;
    double marginBottom = 0;
    double marginLeft = 0;
    double marginRight = 0;

    double printableWidth() const { return width - marginLeft - marginRight; }
    bool operator==(const ReceiptPageFormat&) const = default;
};

// Every measure below is a pure function of the template's paper text ("80mm", "58mm", "50mm").
// Table measures read an unknown or missing paper as "80mm"; the raster tuning values and the
// small-text switch only ask whether it is exactly "80mm".
using PaperWidth = std::optional<QString>;

// The paper the template names; none without a template or a paper.
PaperWidth templatePaper(const std::optional<data_module::ReceiptEntity>& receiptTemplate);

inline constexpr double kPointsPerMm = 72 / 25.4;
inline constexpr double kRollMargin = 5.669291338582678;  // 2 mm
inline constexpr double downloadPdfPageWidth = 595.275590551181;
inline constexpr double kA4Height = 841.8897637795275;
inline constexpr double kSharePageWidth = 420;

int paperWidthDots(const PaperWidth& paper);
double paperDesignWidth(const PaperWidth& paper);
ReceiptPageFormat receiptRollFormat(const PaperWidth& paper);
double rasterScale(const PaperWidth& paper);
ReceiptPageFormat rasterPageFormat(const PaperWidth& paper);
double paperRasterDpi(const PaperWidth& paper);
double rasterDarkening(const PaperWidth& paper);
double rasterContrast(const PaperWidth& paper);
double rasterGamma(const PaperWidth& paper);
double rasterThreshold(const PaperWidth& paper);
// The raster PDF's enhanceSmallText.
bool rasterEnhanceSmallText(const PaperWidth& paper);
ReceiptPageFormat sharePageFormat(const PaperWidth& paper);
double downloadScale(const PaperWidth& paper);
ReceiptPageFormat downloadPageFormat(const PaperWidth& paper);
// The page handed to the printing platform for A4 printers: 2 cm margins.
ReceiptPageFormat a4PrintFormat();

}  // namespace pos_module
