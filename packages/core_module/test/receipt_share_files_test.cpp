/*
 * Checks how free receipt texts become file names, how a free name is found in a folder, how a PNG
 * loses its transparency and how the share folder is emptied and refilled. The name rules are
 * compared as plain values, while the file tests work in temporary directories of their own. The
 * last test redirects TMPDIR for the whole process, so it puts the earlier value back at its end.
 */
#include "core_module/src/helper/share/receipt_share_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace core_module {
namespace {

TEST(ReceiptShareFiles, FileNamesFromFreeTexts) {
    struct Case {
        std::optional<QString> text;
        QString pdf;
        QString png;
    };
    // A run of forbidden or control characters becomes one underscore, blanks and underscores at
    // the ends fall away, and one .pdf ending in any case is dropped. "SO/2024:01.PDF" thus gives
    // "SO_2024_01", "a.pdf.pdf" keeps its inner ending, and a text with nothing left becomes
    // "receipt".
    const Case cases[] = {
        {std::nullopt, "receipt.pdf", "receipt.png"},
        {"   ", "receipt.pdf", "receipt.png"},
        {"\\/:*?\"<>|", "receipt.pdf", "receipt.png"},
        {"SO/2024:01.PDF", "SO_2024_01.pdf", "SO_2024_01.png"},
        {"INV 7", "INV 7.pdf", "INV 7.png"},
        {"  a//\\b  ", "a_b.pdf", "a_b.png"},
        {QString("x") + QChar(0x01) + QChar(0x1F) + "y" + QChar('\t') + "z", "x_y_z.pdf", "x_y_z.png"},
        {"__a__b__", "a_b.pdf", "a_b.png"},
        {"report.Pdf", "report.pdf", "report.png"},
        {".pdf", "receipt.pdf", "receipt.png"},
        {"_:_.PDF", "receipt.pdf", "receipt.png"},
        {"a.pdf.pdf", "a.pdf.pdf", "a.pdf.png"},
        {"Ünïcode 收据", "Ünïcode 收据.pdf", "Ünïcode 收据.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<null>").toStdString());
        EXPECT_EQ(pdfFileName(c.text), c.pdf);
        EXPECT_EQ(pngFileName(c.text), c.png);
    }
    // A single page keeps the base name; only a receipt of several pages gets page numbers.
    EXPECT_EQ(pngPageFileName("base.png", 1, 1), "base.png");
    EXPECT_EQ(pngPageFileName("base.png", 1, 3), "base-1.png");
    EXPECT_EQ(pngPageFileName("base.png", 3, 3), "base-3.png");
    // The number goes before the last full stop, so the ".v2" inside the name stays whole.
    EXPECT_EQ(pngPageFileName("INV 7.v2.png", 2, 2), "INV 7.v2-2.png");
}

TEST(ReceiptShareFiles, UniqueFileCountsUpPastExistingFiles) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    EXPECT_EQ(uniqueFile(dir.path(), "r.pdf"), folder.filePath("r.pdf"));
    for (const char* name : {"r.pdf", "r (1).pdf", ".hidden"}) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // "r.pdf" and "r (1).pdf" are taken, so the count stops at 2.
    EXPECT_EQ(uniqueFile(dir.path(), "r.pdf"), folder.filePath("r (2).pdf"));
    // a leading full stop is part of the base
    EXPECT_EQ(uniqueFile(dir.path(), ".hidden"), folder.filePath(".hidden (1)"));
}

TEST(ReceiptShareFiles, FlatteningPutsTransparentAreasOnWhite) {
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(0, 0, QColor(0, 0, 0, 255));
    image.setPixelColor(1, 0, QColor(0, 0, 0, 128));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    const QImage flat = QImage::fromData(flattenPngOnWhite(png)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(flat.size(), image.size());
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x) EXPECT_EQ(qAlpha(flat.pixel(x, y)), 255);
    EXPECT_EQ(flat.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(flat.pixelColor(3, 1), QColor(Qt::white));
    // Black at alpha 128 over white leaves 255 - 128 = 127 in each channel; the tolerance of 2
    // allows for rounding.
    EXPECT_NEAR(flat.pixelColor(1, 0).red(), 127, 2);

    // Bytes that do not decode as an image come back unchanged.
    EXPECT_EQ(flattenPngOnWhite("not a png"), QByteArray("not a png"));
}

TEST(ReceiptShareFiles, TheShareFolderIsOursAndEmptiedBeforeAShare) {
    // a temporary folder of this test alone (tests run side by side)
    QTemporaryDir temp;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    // Set before the folder is asked for, because QDir::tempPath() reads this variable.
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    const QDir folder(receiptShareFolder());
    EXPECT_TRUE(folder.path().startsWith(QDir::tempPath() + '/'));
    EXPECT_NE(folder.path(), QDir::tempPath());
    ASSERT_TRUE(clearReceiptShareFolder());
    EXPECT_EQ(QFile::permissions(folder.path()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    const QString first = writeSharePdf("%PDF-1.4", "SO/1");
    EXPECT_EQ(first, folder.filePath("SO_1.pdf"));
    // The same text twice does not overwrite the first file; the second one gets a counted name
    // until the folder is cleared.
    EXPECT_EQ(writeSharePdf("%PDF-1.4", "SO/1"), folder.filePath("SO_1 (1).pdf"));
    ASSERT_TRUE(clearReceiptShareFolder());
    EXPECT_TRUE(folder.exists());
    EXPECT_TRUE(folder.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(writeSharePdf("%PDF-1.4", "SO/1"), first);
    if (previousTemp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previousTemp);
}

}  // namespace
}  // namespace core_module
