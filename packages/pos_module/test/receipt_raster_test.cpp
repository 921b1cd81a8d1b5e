#include "pos_module/src/receipt/printing/print_receipt_utils.h"

#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/receipt/pdf/receipt_paper_layout.h"
#include "pos_module/src/receipt/pdf/receipt_pdf_raster.h"
#include "pos_module/test/escpos_raster_decoder.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/receipt_fixture_support.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace pos_module {
namespace {

using testing::decodeEscPosRaster;

// RGBA bytes of an image, rows top to bottom.
QByteArray rasterTestRgba(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray out;
    for (int y = 0; y < rgba.height(); ++y)
        out.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), qsizetype(rgba.width()) * 4);
    return out;
}

RasterTuning rasterTestTuning(const char* paper) {
    const PaperWidth p = QString::fromLatin1(paper);
    return {rasterContrast(p), rasterGamma(p), rasterDarkening(p), rasterThreshold(p)};
}

constexpr RasterTuning kPlainTuning{1.0, 1.0, 0.0, 0.5};

TEST(ReceiptRasterTest, APictureComesBackDotForDotWithItsSetUpBandsFeedAndCut) {
    QImage image(20, 3, QImage::Format_RGBA8888);
    image.fill(Qt::white);
    for (int x = 0; x < 20; x += 3) image.setPixelColor(x, 0, Qt::black);
    image.setPixelColor(19, 1, Qt::black);          // the last dot of a row whose last byte is half used
    image.setPixelColor(0, 2, QColor(0, 0, 0, 0));  // transparent black is paper
    const QByteArray bytes =
        PrintReceiptUtils::rgbaToEscPosRaster(rasterTestRgba(image), 20, 3, 20, kPlainTuning);

    EXPECT_TRUE(bytes.startsWith(QByteArray("\x1B\x40\x1D\x4C\x00\x00\x1D\x57\x14\x00", 10)));
    EXPECT_TRUE(bytes.endsWith(QByteArray("\x1B\x64\x06\x1D\x56\x01", 6)));
    const auto doc = decodeEscPosRaster(bytes);
    ASSERT_FALSE(doc.error) << doc.error->toStdString();
    EXPECT_EQ(doc.leftMargin, 0);
    EXPECT_EQ(doc.printAreaWidth, 20);
    ASSERT_EQ(doc.bands.size(), 1u);
    EXPECT_EQ(doc.bands[0].bytesPerRow, 3);
    EXPECT_EQ(doc.bands[0].rows, 3);
    EXPECT_EQ(doc.feedLines, 6);
    EXPECT_EQ(doc.cutMode, 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 20; ++x) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(x).arg(y).toStdString());
            const bool ink = qAlpha(image.pixel(x, y)) > 0 && qRed(image.pixel(x, y)) == 0;
            EXPECT_EQ(doc.picture.pixel(x, y) == qRgb(0, 0, 0), ink);
        }
}

// Runs of ink and paper crossing the bytes' edges (whole bytes of one colour among them) and a
// grey between come back dot for dot, on rows whose last byte is part used.
TEST(ReceiptRasterTest, RunsAcrossTheBytesComeBackDotForDot) {
    const int runs[] = {5, 11, 3, 16, 1, 9, 24, 2, 8, 7};
    QImage image(83, 4, QImage::Format_RGBA8888);
    image.fill(Qt::white);
    for (int y = 0; y < 4; ++y) {
        int x = y;  // each row starts its runs one dot further on
        bool ink = y % 2 == 0;
        for (int i = 0; x < 83; i = (i + 1) % 10) {
            for (int n = 0; n < runs[i] && x < 83; ++n, ++x)
                image.setPixelColor(x, y, ink ? QColor(20, 20, 20) : QColor(240, 240, 240));
            ink = !ink;
        }
    }
    image.setPixelColor(40, 1, QColor(100, 100, 100));  // a grey dot inside a run: ink at this tuning
    const auto doc = decodeEscPosRaster(
        PrintReceiptUtils::rgbaToEscPosRaster(rasterTestRgba(image), 83, 4, 83, kPlainTuning));
    ASSERT_FALSE(doc.error) << doc.error->toStdString();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 83; ++x) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(x).arg(y).toStdString());
            EXPECT_EQ(doc.picture.pixel(x, y) == qRgb(0, 0, 0), qRed(image.pixel(x, y)) < 128);
        }
}

TEST(ReceiptRasterTest, BandsHoldAtMost128Rows) {
    struct Case {
        int height;
        std::vector<int> bands;
    };
    const Case cases[] = {{1, {1}}, {128, {128}}, {129, {128, 1}}, {300, {128, 128, 44}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        QImage image(16, c.height, QImage::Format_RGBA8888);
        image.fill(Qt::black);
        const auto doc = decodeEscPosRaster(
            PrintReceiptUtils::rgbaToEscPosRaster(rasterTestRgba(image), 16, c.height, 16, kPlainTuning));
        ASSERT_FALSE(doc.error);
        std::vector<int> rows;
        for (const auto& band : doc.bands) rows.push_back(band.rows);
        EXPECT_EQ(rows, c.bands);
        EXPECT_EQ(doc.picture.height(), c.height);
    }
}

// A 400-wide picture goes to an 80 mm printer 576 dots wide, its height in proportion.
TEST(ReceiptRasterTest, AnImageOfAnotherWidthIsResizedByAreaAveraging) {
    QImage image(400, 100, QImage::Format_RGBA8888);
    image.fill(Qt::white);
    image.fill(Qt::white);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) image.setPixelColor(x, y, Qt::black);
    const QByteArray bytes =
        PrintReceiptUtils::rgbaToEscPosRaster(rasterTestRgba(image), 576, 100, 400, kPlainTuning);
    EXPECT_EQ(bytes.mid(6, 4), QByteArray("\x1D\x57\x40\x02", 4));
    const auto doc = decodeEscPosRaster(bytes);
    ASSERT_FALSE(doc.error);
    ASSERT_EQ(doc.bands.size(), 2u);  // 144 rows
    for (const auto& band : doc.bands) EXPECT_EQ(band.bytesPerRow, 72);
    EXPECT_EQ(bytes.mid(10, 6), QByteArray("\x1D\x76\x30\x00\x48\x00", 6));
    EXPECT_EQ(doc.picture.height(), 144);
    // left half ink, right half paper
    EXPECT_EQ(doc.picture.pixel(0, 70), qRgb(0, 0, 0));
    EXPECT_EQ(doc.picture.pixel(287, 70), qRgb(0, 0, 0));
    EXPECT_EQ(doc.picture.pixel(288, 70), qRgb(255, 255, 255));
    EXPECT_EQ(doc.picture.pixel(575, 143), qRgb(255, 255, 255));
}

TEST(ReceiptRasterTest, ATransparentPixelIsPaperWhateverItsColour) {
    QImage image(8, 1, QImage::Format_RGBA8888);
    for (int x = 0; x < 8; ++x) image.setPixelColor(x, 0, QColor(0, 0, 0, 0));
    const RasterTuning darkest{1.0, 1.0, 1.0, 1.0};
    const auto doc =
        decodeEscPosRaster(PrintReceiptUtils::rgbaToEscPosRaster(rasterTestRgba(image), 8, 1, 8, darkest));
    ASSERT_FALSE(doc.error);
    EXPECT_EQ(doc.picture.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(doc.picture.pixel(7, 0), qRgb(255, 255, 255));
}

// The rule written out plainly, pixel by pixel.
bool rasterTestIsBlack(QColor c, RasterTuning t) {
    if (t.contrast <= 0) t.contrast = 1.0;
    if (t.gamma <= 0) t.gamma = 1.0;
    t.darkening = std::clamp(t.darkening, 0.0, 1.0);
    t.threshold = std::clamp(t.threshold, 0.0, 1.0);
    const double a = c.alpha() / 255.0;
    if (a == 0) return false;
    const auto blend = [a](int channel) { return channel / 255.0 * a + (1 - a); };
    double y = 0.299 * blend(c.red()) + 0.587 * blend(c.green()) + 0.114 * blend(c.blue());
    y = std::pow(y, t.gamma);
    const double v = std::clamp((y - 0.5) * t.contrast + 0.5 - t.darkening, 0.0, 1.0);
    return v <= t.threshold;
}

bool rasterTestPrintsBlack(QColor c, RasterTuning tuning) {
    QImage image(1, 1, QImage::Format_RGBA8888);
    image.setPixelColor(0, 0, c);
    const auto doc =
        decodeEscPosRaster(PrintReceiptUtils::rgbaToEscPosRaster(rasterTestRgba(image), 1, 1, 1, tuning));
    return !doc.error && doc.picture.pixel(0, 0) == qRgb(0, 0, 0);
}

TEST(ReceiptRasterTest, EachPapersTuningDecidesInkByTheThresholdRule) {
    // 80 mm: threshold 0.7, contrast 1.08, gamma 1, darkening 0
    EXPECT_TRUE(rasterTestPrintsBlack(QColor::fromRgbF(0.5, 0.5, 0.5), rasterTestTuning("80mm")));
    EXPECT_FALSE(
        rasterTestPrintsBlack(QColor::fromRgbF(0.7, 0.7, 0.7), rasterTestTuning("80mm")));  // t = 0.716

    // every grey level and some half-transparent colours, on each paper and on odd tunings
    struct Tuning {
        const char* name;
        RasterTuning tuning;
    };
    const Tuning tunings[] = {
        {"80mm", rasterTestTuning("80mm")},
        {"58mm", rasterTestTuning("58mm")},
        {"50mm", rasterTestTuning("50mm")},
        {"zero contrast and gamma count as 1", {0.0, -2.0, 0.0, 0.5}},
        {"threshold 1 inks everything", {1.0, 1.0, 0.0, 1.0}},
        {"threshold 0", {1.0, 1.0, 0.0, 0.0}},
        {"clamped darkening", {2.0, 0.5, 5.0, 0.2}},
    };
    for (const auto& t : tunings) {
        SCOPED_TRACE(t.name);
        int changes = 0;
        bool previous = true;
        for (int level = 0; level < 256; ++level) {
            for (int alpha : {255, 128, 1}) {
                const QColor c(level, level, level, alpha);
                const bool expected = rasterTestIsBlack(c, t.tuning);
                ASSERT_EQ(rasterTestPrintsBlack(c, t.tuning), expected) << level << " alpha " << alpha;
                if (alpha == 255 && expected != previous) ++changes;
                if (alpha == 255) previous = expected;
            }
        }
        EXPECT_LE(changes, 1);  // dark to light flips at most once
    }
}

TEST(ReceiptRasterTest, BytesThatHoldFewerRowsThanSaidPrintOnlyThoseRows) {
    QImage image(8, 2, QImage::Format_RGBA8888);
    image.fill(Qt::black);
    const auto doc = decodeEscPosRaster(
        PrintReceiptUtils::rgbaToEscPosRaster(rasterTestRgba(image), 8, 50, 8, kPlainTuning));
    ASSERT_FALSE(doc.error);
    EXPECT_EQ(doc.picture.height(), 2);
}

// Pixels of a page within `reach` dots of (x, y) for which `is` holds.
bool anyWithin(const QImage& image, int x, int y, int reach, const std::function<bool(QRgb)>& is) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() && is(image.pixel(nx, ny)))
                return true;
        }
    return false;
}

// The raster receipt is painted straight from the layout the raster PDF writes: read back, it is
// that PDF's page in ink, up to the one-dot edges that two renderers smooth differently (a look:
// build/receipt_raster_test/<paper>.png).
TEST(ReceiptRasterTest, TheRasterReceiptIsTheRasterPageInInk) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    const QString outDir = QString::fromStdString((pavu_test::binaryDir() / "receipt_raster_test").string());
    QDir().mkpath(outDir);
    for (const char* paper : {"80mm", "58mm"}) {
        SCOPED_TRACE(paper);
        auto r = testing::loadFixture("sale_80mm_full");
        r.receiptTemplate->company->companyLogo->enabled = false;
        r.receiptTemplate->paperSize->value = paper;
        const auto raster = pavu_test::await(buildReceiptRaster(r.order, r.printData, r.receiptTemplate));
        ASSERT_TRUE(raster.isRight());
        const auto doc = decodeEscPosRaster(raster.right());
        ASSERT_FALSE(doc.error) << doc.error->toStdString();
        doc.picture.save(QDir(outDir).filePath(QString::fromLatin1(paper) + ".png"));

        const PaperWidth p = QString::fromLatin1(paper);
        const auto pdf = pavu_test::await(
            PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind::raster, r.order, r.printData, r.receiptTemplate));
        ASSERT_TRUE(pdf.isRight());
        const auto pages = rasterizePdfPagesNow(pdf.right(), paperRasterDpi(p));
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(doc.printAreaWidth, paperWidthDots(p));
        EXPECT_EQ(pages.front().width(), paperWidthDots(p));
        // the PDF's page height is whole points; the picture's is the content's, rounded up to dots
        EXPECT_NEAR(doc.picture.height(), pages.front().height(), paperRasterDpi(p) / 72 + 1);

        // ink where the page is dark, paper where it is white
        const QImage page = pages.front().convertToFormat(QImage::Format_ARGB32);
        const auto isDark = [](QRgb px) { return qAlpha(px) == 255 && qGray(px) < 64; };
        const auto isPaper = [](QRgb px) { return qAlpha(px) == 0 || qGray(px) > 250; };
        const auto isInk = [](QRgb px) { return px == qRgb(0, 0, 0); };
        int dark = 0, inked = 0, unmatched = 0, strayFar = 0;
        const int height = std::min(page.height(), doc.picture.height());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb px = page.pixel(x, y);
                const bool ink = isInk(doc.picture.pixel(x, y));
                if (isDark(px)) {
                    ++dark;
                    inked += ink;
                    unmatched += !anyWithin(doc.picture, x, y, 1, isInk);
                }
                if (ink && isPaper(px))
                    strayFar += !anyWithin(page, x, y, 1, [&](QRgb q) { return !isPaper(q); });
            }
        EXPECT_GT(dark, 1000);
        EXPECT_EQ(unmatched, 0);  // every dark dot has ink at most one dot away
        EXPECT_EQ(strayFar, 0);   // and no ink lies further than a dot from the page's marks
        EXPECT_GE(inked, dark * 98 / 100);
    }
}

}  // namespace
}  // namespace pos_module
