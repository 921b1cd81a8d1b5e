#include "pos_module/src/receipt/pdf/receipt_paper_layout.h"

#include "data_module/src/entity/receipt_entity.h"

namespace pos_module {

namespace {

enum class PaperRow { mm80, mm58, mm50 };

PaperRow paperRow(const PaperWidth& paper) {
    if (paper == QStringLiteral("58mm")) return PaperRow::mm58;
    if (paper == QStringLiteral("50mm")) return PaperRow::mm50;
    return PaperRow::mm80;
}

bool isExactly80mm(const PaperWidth& paper) {
    return paper == QStringLiteral("80mm");
}

double rollMillimetres(const PaperWidth& paper) {
    switch (paperRow(paper)) {
        case PaperRow::mm58:
            return 58;
        case PaperRow::mm50:
            return 50;
        case PaperRow::mm80:
            break;
    }
    return 80;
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
    switch (paperRow(paper)) {
        case PaperRow::mm58:
            return 384;
        case PaperRow::mm50:
            return 336;
        case PaperRow::mm80:
            break;
    }
    return 576;
}

double paperDesignWidth(const PaperWidth& paper) {
    switch (paperRow(paper)) {
        case PaperRow::mm58:
            return 320;
        case PaperRow::mm50:
            return 290;
        case PaperRow::mm80:
            break;
    }
    return 450;
}

ReceiptPageFormat receiptRollFormat(const PaperWidth& paper) {
    return withMargins(rollMillimetres(paper) * kPointsPerMm, kRollMargin);
}

double rasterScale(const PaperWidth& paper) {
    return paperWidthDots(paper) / paperDesignWidth(paper);
}

ReceiptPageFormat rasterPageFormat(const PaperWidth& paper) {
    const double scale = rasterScale(paper);
    return withMargins(receiptRollFormat(paper).width / scale, kRollMargin / scale);
}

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

ReceiptPageFormat a4PrintFormat() {
    constexpr double kA4Margin = 56.69291338582677;
    auto format = withMargins(downloadPdfPageWidth, kA4Margin);
    format.height = kA4Height;
    return format;
}

}  // namespace pos_module
