/*
 * Checks the measures and raster tuning that depend on the paper width against one table of
 * expected numbers. The first test walks kPapers and compares the layout functions with the row,
 * exactly for plain settings and to the written digits for derived lengths. The second test ties
 * two of those measures together by rendering a one-line receipt and counting its pixels. Page
 * lengths are in points, 72 to the inch.
 */
#include "pos_module/src/receipt/pdf/receipt_paper_layout.h"

#include "pos_module/src/receipt/pdf/receipt_pdf_pages.h"
#include "pos_module/src/receipt/pdf/receipt_pdf_raster.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>

namespace pos_module {
namespace {

// Rows fill this struct by position, so a field moved or inserted here shifts the neighbouring
// numbers without a compile error.
struct PaperRow {
    const char* name;
    PaperWidth paper;
    int dots;
    // These depend on each other: rasterScale is dots over designWidth (576 / 450 = 1.28), and
    // rasterWidth is rollWidth over that scale (226.7717 / 1.28 = 177.1654). Change one and the
    // others must follow.
    double rollWidth, designWidth, rasterScale, rasterWidth, rasterMargin, rasterDpi;
    double darkening, contrast, gamma, threshold;
    bool enhance;
    double downloadScale;
};

// The table of the paper measures; "80MM", " 80mm" and none read as 80 mm in the table but are
// not "80mm" for the raster tuning.
const PaperRow kPapers[] = {
    {"80mm", QStringLiteral("80mm"), 576, 226.7717, 450, 1.28, 177.1654, 4.4291, 234.0864, 0.0, 1.08, 1.0,
     0.7, true, 2.625},
    {"58mm", QStringLiteral("58mm"), 384, 164.4094, 320, 1.2, 137.0079, 4.7244, 201.7986, 0.03, 1.04, 1.18,
     0.76, false, 3.620690},
    {"50mm", QStringLiteral("50mm"), 336, 141.7323, 290, 1.158621, 122.3285, 4.8931, 197.7626, 0.03, 1.04,
     1.18, 0.76, false, 4.2},
    {"none", std::nullopt, 576, 226.7717, 450, 1.28, 177.1654, 4.4291, 234.0864, 0.03, 1.04, 1.18, 0.76,
     false, 2.625},
    {"80MM", QStringLiteral("80MM"), 576, 226.7717, 450, 1.28, 177.1654, 4.4291, 234.0864, 0.03, 1.04, 1.18,
     0.76, false, 2.625},
    {"space 80mm", QStringLiteral(" 80mm"), 576, 226.7717, 450, 1.28, 177.1654, 4.4291, 234.0864, 0.03, 1.04,
     1.18, 0.76, false, 2.625},
};

// Equal to the digits the table gives.
void expectDigits(double actual, double expected) {
    const auto text = QString::number(expected, 'f', 7);
    // Trailing zeros are stripped before counting, so 177.1654 becomes "1654" after the point,
    // giving 4 decimals and a tolerance of 0.00005. A literal such as 3.620690 counts as 5
    // decimals, and 1.2 allows 0.05.
    const int decimals = int(text.section('.', 1).remove(QRegularExpression("0+$")).size());
    EXPECT_NEAR(actual, expected, 0.5 * std::pow(10.0, -decimals)) << expected;
}

TEST(ReceiptPaperLayout, EveryMeasureOfEveryPaper) {
    for (const auto& row : kPapers) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(paperWidthDots(row.paper), row.dots);
        expectDigits(receiptRollFormat(row.paper).width, row.rollWidth);
        EXPECT_EQ(paperDesignWidth(row.paper), row.designWidth);
        expectDigits(rasterScale(row.paper), row.rasterScale);
        expectDigits(rasterPageFormat(row.paper).width, row.rasterWidth);
        expectDigits(paperRasterDpi(row.paper), row.rasterDpi);
        EXPECT_EQ(rasterDarkening(row.paper), row.darkening);
        EXPECT_EQ(rasterContrast(row.paper), row.contrast);
        EXPECT_EQ(rasterGamma(row.paper), row.gamma);
        EXPECT_EQ(rasterThreshold(row.paper), row.threshold);
        EXPECT_EQ(rasterEnhanceSmallText(row.paper), row.enhance);
        expectDigits(downloadScale(row.paper), row.downloadScale);

        const auto roll = receiptRollFormat(row.paper);
        EXPECT_EQ(roll, (ReceiptPageFormat{roll.width, std::nullopt, kRollMargin, kRollMargin, kRollMargin,
                                           kRollMargin}));
        // The raster margins shrink with the page: a roll margin of about 5.6693 divided by 1.28
        // gives 4.4291.
        const auto raster = rasterPageFormat(row.paper);
        EXPECT_FALSE(raster.height.has_value());
        for (double m : {raster.marginTop, raster.marginBottom, raster.marginLeft, raster.marginRight})
            expectDigits(m, row.rasterMargin);

        const auto share = sharePageFormat(row.paper);
        // The shared page is 420 points wide for all the papers in the table, and its margins stay
        // unscaled.
        EXPECT_EQ(share,
                  (ReceiptPageFormat{420, std::nullopt, kRollMargin, kRollMargin, kRollMargin, kRollMargin}));

        const auto download = downloadPageFormat(row.paper);
        EXPECT_EQ(download.width, downloadPdfPageWidth);
        EXPECT_FALSE(download.height.has_value());
        for (double m :
             {download.marginTop, download.marginBottom, download.marginLeft, download.marginRight})
            expectDigits(m / kRollMargin, row.downloadScale);
    }
    // The absolute value behind the ratio above: 2.625 times a roll margin of about 5.6693 is
    // 14.8819.
    expectDigits(downloadPageFormat(QStringLiteral("80mm")).marginLeft, 14.8819);
    EXPECT_EQ(a4PrintFormat(), (ReceiptPageFormat{595.275590551181, 841.8897637795275, 56.69291338582677,
                                                  56.69291338582677, 56.69291338582677, 56.69291338582677}));
}

// The raster page rendered at the raster resolution covers exactly the printer's dots.
TEST(ReceiptPaperLayout, TheRasterPageAtItsResolutionIsThePrintWidthInDots) {
    const std::vector<PdfBlockPtr> blocks = {std::make_shared<PdfText>(
        QStringLiteral("Total 1,250.00"), PdfTextStyle{Qt::black, 8, true}, Qt::AlignLeft, QString())};
    for (const auto& row : kPapers) {
        SCOPED_TRACE(row.name);
        const auto pages = rasterizePdfPagesNow(writeReceiptPdfPage(blocks, rasterPageFormat(row.paper)),
                                                paperRasterDpi(row.paper));
        // Fatal on a mismatch because pages[0] is read next. For 80 mm the expected width comes
        // from 177.1654 * 234.0864 / 72 = 576.
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].width(), row.dots);
    }
}

}  // namespace
}  // namespace pos_module
