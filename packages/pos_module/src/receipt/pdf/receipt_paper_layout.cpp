/*
 * Derives page formats, scales, dpi and raster tone settings from the paper text of a receipt
 * template. One table of roll measures feeds the size functions, so page width, dots and dpi stay
 * consistent with each other. The tone settings go by an exact "80mm" test instead of the table.
 */
#include "pos_module/src/receipt/pdf/receipt_paper_layout.h"

#include "data_module/src/entity/receipt_entity.h"

namespace pos_module {

namespace {

// The measures of each roll the templates name; an unknown or missing paper reads as the first.
struct PaperMeasures {
    const char* text;
    double millimetres;
    int dots;            // the printer head's width
    double designWidth;  // the width the receipt is drawn at before it is scaled to the dots
};

constexpr PaperMeasures kReceiptPapers[] = {
    {"80mm", 80, 576, 450},
    {"58mm", 58, 384, 320},
    {"50mm", 50, 336, 290},
};

// The match is exact, case included. A missing paper equals no row and takes the 80 mm measures.
const PaperMeasures& paperMeasures(const PaperWidth& paper) {
    for (const auto& row : kReceiptPapers)
        if (paper == QLatin1String(row.text)) return row;
    return kReceiptPapers[0];
}

// Unlike the table lookup, this is false for a missing or unknown paper: such a receipt gets 576
// dots but the 0.76 threshold of the narrow rolls.
bool isExactly80mm(const PaperWidth& paper) {
    return paper == QStringLiteral("80mm");
}

ReceiptPageFormat withMargins(double width, double margin) {
    return {.width = width,
            .height = std::nullopt,
            .marginTop = margin,
            .marginBottom = margin,
            .marginLeft = margin,
            .marginRight = margin};
}

}  // namespace

PaperWidth templatePaper(const std::optional<data_module::ReceiptEntity>& receiptTemplate) {
    if (!receiptTemplate || !receiptTemplate->paperSize || !receiptTemplate->paperSize->value)
        return std::nullopt;
    return QString::fromStdString(*receiptTemplate->paperSize->value);
}

int paperWidthDots(const PaperWidth& paper) {
    return paperMeasures(paper).dots;
}

double paperDesignWidth(const PaperWidth& paper) {
    return paperMeasures(paper).designWidth;
}

ReceiptPageFormat receiptRollFormat(const PaperWidth& paper) {
    return withMargins(paperMeasures(paper).millimetres * kPointsPerMm, kRollMargin);
}

// 576 / 450 = 1.28 for 80 mm and 384 / 320 = 1.2 for 58 mm.
double rasterScale(const PaperWidth& paper) {
    return paperWidthDots(paper) / paperDesignWidth(paper);
}

// Width and margin shrink by the same factor, so the content looks larger once the page is
// stretched to the full dots.
ReceiptPageFormat rasterPageFormat(const PaperWidth& paper) {
    const double scale = rasterScale(paper);
    return withMargins(receiptRollFormat(paper).width / scale, kRollMargin / scale);
}

// Solved from width / 72 * dpi = dots, so the page painted at this dpi spans the printer head
// exactly.
double paperRasterDpi(const PaperWidth& paper) {
    return paperWidthDots(paper) * 72.0 / rasterPageFormat(paper).width;
}

double rasterDarkening(const PaperWidth& paper) {
    return isExactly80mm(paper) ? 0.0 : 0.03;
}
double rasterContrast(const PaperWidth& paper) {
    return isExactly80mm(paper) ? 1.08 : 1.04;
}
double rasterGamma(const PaperWidth& paper) {
    return isExactly80mm(paper) ? 1.0 : 1.18;
}
double rasterThreshold(const PaperWidth& paper) {
    return isExactly80mm(paper) ? 0.7 : 0.76;
}
bool rasterEnhanceSmallText(const PaperWidth& paper) {
    return isExactly80mm(paper);
}

// The width is replaced and the roll margin is the same for all papers, so each paper gives the
// same format.
ReceiptPageFormat sharePageFormat(const PaperWidth& paper) {
    auto format = receiptRollFormat(paper);
    format.width = kSharePageWidth;
    return format;
}

double downloadScale(const PaperWidth& paper) {
    return downloadPdfPageWidth / receiptRollFormat(paper).width;
}

ReceiptPageFormat downloadPageFormat(const PaperWidth& paper) {
    return withMargins(downloadPdfPageWidth, kRollMargin * downloadScale(paper));
}

// Sets a fixed height, where the roll formats leave it open.
ReceiptPageFormat a4PrintFormat() {
    constexpr double kA4Margin = 56.69291338582677;
    auto format = withMargins(downloadPdfPageWidth, kA4Margin);
    format.height = kA4Height;
    return format;
}

}  // namespace pos_module
