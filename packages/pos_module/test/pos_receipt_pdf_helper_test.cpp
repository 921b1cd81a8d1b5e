/*
 * Drives the receipt PDF code from a JSON fixture through to finished files, share requests,
 * downloads and preview widgets. A receipt is built with a chosen number of goods lines, its tasks
 * are awaited, and the resulting PDF is measured with the poppler programs pdfinfo, pdftoppm and
 * pdftotext, which must be on the PATH. The fixture class puts a recording logger and a recording
 * share service in place of the global ones and gives each test its own TMPDIR. Tests then read
 * toasts, log records and share requests to see how an operation ended. Those replacements are
 * global state, so they are undone after each test.
 */
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "tests/support/test_paths.h"

#include "core_base/src/di/di.h"
#include "core_module/src/helper/share/receipt_share_files.h"
#include "core_module/src/helper/share/share_service.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/receipt/pdf/receipt_pdf_pages.h"
#include "pos_module/src/receipt/pdf/receipt_pdf_raster.h"
#include "pos_module/src/receipt/pdf/receipt_preview_pages.h"
#include "pos_module/src/screen/payment_result/view/receipt_pdf_preview.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pos_module {
namespace {

using nlohmann::ordered_json;

// The receipt data that the build, share and download calls take together, kept in one value so
// that a test can alter a part before passing it on.
struct HelperReceipt {
    data_module::OrdersVo order;
    EtimsPrintData printData;
    std::optional<data_module::ReceiptEntity> receiptTemplate;
};

// Inside the test's own temporary folder (ScopedTempPath): runs side by side never share it.
QString helperOutDir() {
    // Worked out anew at each call, because QDir::temp() follows TMPDIR. A path kept in a static
    // would still name the first test's folder after that folder was deleted.
    const QString dir = QDir::temp().filePath(QStringLiteral("receipt_pdf_helper"));
    QDir().mkpath(dir);
    return dir;
}

// Returns standard output alone and reports no failure of its own. A program that is missing gives
// an empty string, which shows up later as a page size of zero or as text not found. The wait ends
// after 60 seconds.
QString helperRunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The fixture's sale with `lines` plain goods lines "Goods line 001" ..., without the logo.
HelperReceipt receiptWithLines(int lines, const char* paper = "80mm") {
    QFile file(QString::fromStdString(
        (pavu_test::sourceDir() / "packages/pos_module/test/receipt_fixtures/sale_80mm_full.json").string()));
    // EXPECT rather than ASSERT, since ASSERT returns without a value and can't be used in a
    // function that returns one. With a missing file the parse of the empty text below then
    // throws.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const auto json = ordered_json::parse(file.readAll().toStdString());
    HelperReceipt r;
    r.order = data_module::OrdersVo::fromJson(json.at("order")).right();
    r.order.form->gmtCreateSecStr = "2024-03-05 14:22:09";
    r.printData = data_module::jsonConvert().convert<data_module::EtimsInfoEntity>(json.at("printData"));
    r.receiptTemplate = data_module::jsonConvert().convert<data_module::ReceiptEntity>(json.at("template"));
    // A disabled logo is not loaded, so building these receipts does not depend on an image being
    // reachable.
    r.receiptTemplate->company->companyLogo->enabled = false;
    r.receiptTemplate->paperSize->value = paper;
    // Has to be a copy: the list it comes from is cleared on the next line, and a reference to its
    // front would dangle.
    const auto line = r.order.posInfoList->front();
    r.order.posInfoList->clear();
    for (int i = 1; i <= lines; ++i) {
        auto l = line;
        l.goodsName = QStringLiteral("Goods line %1").arg(i, 3, 10, QLatin1Char('0')).toStdString();
        // Attributes and serial numbers are dropped so that the lines differ in nothing but their
        // names.
        l.specificationAttribute.reset();
        l.serial.reset();
        r.order.posInfoList->push_back(l);
    }
    return r;
}

// Page size in points, 72 to the inch. The zeros remain when nothing could be read.
struct PdfInfo {
    double width = 0;
    double height = 0;
    int pages = 0;
};

// Reads the text that pdfinfo prints; the size it gives there is that of the first page. If a
// pattern doesn't match, its captures are empty and convert to 0, so a broken PDF fails the
// caller's comparison instead of stopping here.
PdfInfo pdfInfoOf(const QString& path) {
    const QString out = helperRunTool("pdfinfo", {path});
    static const QRegularExpression kSize(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    static const QRegularExpression kPages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto size = kSize.match(out);
    return {size.captured(1).toDouble(), size.captured(2).toDouble(), kPages.match(out).captured(1).toInt()};
}

// The file is closed, and with it flushed, when `file` goes out of scope, so the programs run on
// the returned path see all the bytes. Writing to the same name again replaces the old content.
QString writeHelperFile(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(helperOutDir()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Gives an empty string both when no toast is up and when the current one is not a QLabel, as
// qobject_cast yields null in both cases.
QString helperToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// The temporary folder of this test alone, so that tests run side by side don't empty each other's
// share folder.
class ScopedTempPath {
public:
    // The members are ready before the constructor body runs: the old value is read, and the new
    // folder made, while TMPDIR is still unchanged.
    ScopedTempPath() : previous_(qgetenv("TMPDIR")) { qputenv("TMPDIR", dir_.path().toLocal8Bit()); }
    ~ScopedTempPath() {
        // qgetenv returns an empty array for an unset variable as well as for an empty one, so
        // both end up unset.
        if (previous_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previous_);
    }
    ScopedTempPath(const ScopedTempPath&) = delete;
    ScopedTempPath& operator=(const ScopedTempPath&) = delete;

private:
    // Removed with its content when the object dies, after the destructor body has already pointed
    // TMPDIR back to the old place.
    QTemporaryDir dir_;
    QByteArray previous_;
};

class PosReceiptPdfHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A static local, so the English texts are loaded once for the whole process and stay
        // loaded; the toast texts expected below rely on them.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // `sink` is the sole target of this logger, so its records are the complete log of a test.
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(
            std::make_shared<zq_logger_kit::AppLogger>(
                std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        // Share requests now end up in `sheet`, whose `answer` a test can set to choose how the
        // share ends.
        core_module::ShareService::setInstance(sheet);
        window.resize(480, 640);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // The logger, share service and file chooser are process-wide and would leak into the next
    // test. Clearing the chooser matters in particular because the download test installs one that
    // refers to its own local variables.
    void TearDown() override {
        core_module::DI::unregister<zq_logger_kit::AppLogger>();
        core_module::ShareService::setInstance(nullptr);
        PosReceiptPdfHelper::setSaveFileChooser({});
    }

    // Runs the task to its end and unwraps the bytes. A failed build marks the test as failed and
    // gives an empty array, so the remaining steps still run and report.
    QByteArray build(QCoro::Task<PosReceiptPdfHelper::PdfResult> task) {
        auto result = pavu_test::await(std::move(task));
        EXPECT_TRUE(result.isRight());
        return result.isRight() ? result.right() : QByteArray();
    }

    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    // Takes effect as the fixture is constructed, so TMPDIR is already switched when SetUp and the
    // test body ask for a temporary path.
    ScopedTempPath tempPath;
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<core_module::RecordingShareService> sheet =
        std::make_shared<core_module::RecordingShareService>();
    QWidget window;
};

// Each one-page variant read back by poppler: its page width, and its PNG at 144 dpi.
TEST_F(PosReceiptPdfHelperTest, EveryOnePageVariantHasItsPageWidth) {
    const auto r = receiptWithLines(3);
    // Expected widths are in points and differ per kind, although the receipt is the same for all
    // four.
    struct Variant {
        const char* name;
        QByteArray pdf;
        double width;
    };
    const Variant variants[] = {
        {"preview",
         build(PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind::preview, r.order, r.printData,
                                               r.receiptTemplate)),
         164.4094},
        {"raster",
         build(PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind::raster, r.order, r.printData,
                                               r.receiptTemplate)),
         177.1654},
        {"share",
         build(
             PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind::share, r.order, r.printData, r.receiptTemplate)),
         420},
        {"download",
         build(PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind::download, r.order, r.printData,
                                               r.receiptTemplate)),
         595.2756},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.name);
        const QString pdf = writeHelperFile(QString(v.name) + ".pdf", v.pdf);
        const auto info = pdfInfoOf(pdf);
        EXPECT_NEAR(info.width, v.width, 0.01);
        EXPECT_EQ(info.pages, 1);
        const QString stem = QDir(helperOutDir()).filePath(v.name);
        // pdftoppm adds the page number to the stem. Removing an older image first means that a
        // failed conversion can't pass by finding it.
        QFile::remove(stem + "-1.png");
        helperRunTool("pdftoppm", {"-r", "144", "-png", pdf, stem});
        const QImage png(stem + "-1.png");
        // At 144 dpi a point is two pixels, so the 420-point page comes out 840 pixels wide. One
        // pixel is allowed for rounding to whole pixels.
        EXPECT_NEAR(png.width(), v.width * 2, 1.0);
        EXPECT_NEAR(png.height(), info.height * 2, 1.0);
        // Finding the last goods line through pdftotext shows that the PDF, the raster kind
        // included, holds real text and that the single page reaches the end of the list.
        EXPECT_TRUE(helperRunTool("pdftotext", {pdf, "-"}).contains("Goods line 003"));
    }
}

// The download page is the roll layout magnified: as tall as the 80 mm roll page times 2.625.
TEST_F(PosReceiptPdfHelperTest, TheDownloadPageIsTheRollLayoutMagnified) {
    const auto r = receiptWithLines(3);
    // Laid out directly for an 80 mm roll, as the measure for the download page built from the
    // same data.
    const auto roll = build(PosReceiptPdfHelper::buildPdf(r.order, r.printData, r.receiptTemplate,
                                                          receiptRollFormat(QStringLiteral("80mm"))));
    const auto download = build(
        PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind::download, r.order, r.printData, r.receiptTemplate));
    const auto rollInfo = pdfInfoOf(writeHelperFile("roll80.pdf", roll));
    const auto downloadInfo = pdfInfoOf(writeHelperFile("download80.pdf", download));
    // The factor is 210 mm over 80 mm. One point of difference in the roll page grows to about 2.6
    // points here, which the tolerance of 3 still covers.
    EXPECT_NEAR(downloadInfo.height, rollInfo.height * 2.625, 3.0);
}

// For every paper the raster PDF at its raster resolution, and the raster page painted from its
// layout, are the printer's width in dots.
TEST_F(PosReceiptPdfHelperTest, TheRasterPdfOfEveryPaperIsThePrintWidthInDots) {
    // The last entry repeats the first in capitals: the build, the resolution and the dot width
    // must agree on that spelling too.
    for (const char* paper : {"80mm", "58mm", "50mm", "80MM"}) {
        SCOPED_TRACE(paper);
        const auto r = receiptWithLines(2, paper);
        const auto pdf = build(
            PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind::raster, r.order, r.printData, r.receiptTemplate));
        // Resolution and dot width both depend on the paper, and the page has to hit the dot width
        // exactly, with no tolerance.
        const auto pages = pavu_test::await(rasterizePdfPages(pdf, paperRasterDpi(QString(paper))));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].width(), paperWidthDots(QString(paper)));
        // the page painted without the PDF is as wide and, but for the PDF's whole points, as tall
        const auto image =
            pavu_test::await(PosReceiptPdfHelper::buildRasterImage(r.order, r.printData, r.receiptTemplate));
        ASSERT_TRUE(image.isRight());
        EXPECT_EQ(image.right().width(), paperWidthDots(QString(paper)));
        // One PDF point is dpi / 72 pixels high, so a page rounded to whole points may be off by
        // that much, and one pixel more for the image's own rounding. At 144 dpi that would allow
        // 3 pixels.
        EXPECT_NEAR(image.right().height(), pages[0].height(), paperRasterDpi(QString(paper)) / 72 + 1);
    }
}

// 60 lines flow over A4 pages; no goods line is lost or printed twice.
TEST_F(PosReceiptPdfHelperTest, ALongReceiptFlowsOverA4Pages) {
    const auto r = receiptWithLines(60);
    const QString pdf = writeHelperFile(
        "a4.pdf", build(PosReceiptPdfHelper::buildA4Pdf(r.order, r.printData, r.receiptTemplate)));
    const auto info = pdfInfoOf(pdf);
    EXPECT_NEAR(info.width, 595.28, 0.01);
    EXPECT_NEAR(info.height, 841.89, 0.6);
    EXPECT_GE(info.pages, 2);
    const QString text = helperRunTool("pdftotext", {pdf, "-"});
    for (int i = 1; i <= 60; ++i) {
        const QString line = QStringLiteral("Goods line %1").arg(i, 3, 10, QLatin1Char('0'));
        SCOPED_TRACE(line.toStdString());
        // A count of exactly one catches a line dropped at a page break as well as one repeated on
        // the next page.
        EXPECT_EQ(text.count(line), 1);
    }
    const QString stem = QDir(helperOutDir()).filePath("a4");
    helperRunTool("pdftoppm", {"-r", "36", "-png", pdf, stem});
    // At 36 dpi a point is half a pixel: 595.28 points give 297.64, rounded up to 298. The name
    // ending in "-1" holds while there are fewer than ten pages, because pdftoppm pads the number
    // for more.
    EXPECT_EQ(QImage(stem + "-1.png").width(), 298);
}

// A table taller than the room left is split between rows, each row whole on one page.
TEST(ReceiptPdfFlow, TablesSplitBetweenRowsAndOtherBlocksMoveWhole) {
    // Blocks of a given height and no content, so the split depends on the heights alone.
    auto box = [](double h) { return std::make_shared<PdfGap>(10, h); };
    const auto table = std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{box(30), box(30), box(30)});
    // With room for 100, the first page takes 50 + 30 = 80, and a second row would make 110. The
    // remaining rows and the last block are 30 + 30 + 40 = 100, which still fits, so a page may be
    // filled to the limit.
    const auto pages = flowReceiptBlocks({box(50), table, box(40)}, 100, 100);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 2u);  // the 50-point block and the first row
    EXPECT_EQ(pages[1].size(), 3u);  // two rows, then the 40-point block
    EXPECT_EQ(receiptBlocksHeight(pages[1], 100), 100);
}

TEST_F(PosReceiptPdfHelperTest, UpToTwentyFiveLinesAreSharedAsOpaquePngPages) {
    // left over from an earlier share: removed before this one
    QDir().mkpath(core_module::receiptShareFolder());
    const QString stale = QDir(core_module::receiptShareFolder()).filePath("old receipt.png");
    core_module::writeReceiptFile(stale, "x");

    // The largest receipt that is still shared as images; one line more switches to a PDF, as the
    // next test shows.
    const auto r = receiptWithLines(25);
    pavu_test::await(
        PosReceiptPdfHelper::shareReceipt(r.order, r.printData, "SO/2024:01", r.receiptTemplate));
    EXPECT_FALSE(QFile::exists(stale));
    // Stops the test here if no request was made, before the reference to the first one is taken.
    ASSERT_EQ(sheet->requests.size(), 1u);
    const auto& request = sheet->requests[0];
    EXPECT_EQ(request.mimeType, "image/png");
    EXPECT_EQ(request.text, "Share Receipt");
    ASSERT_GE(request.files.size(), 1);
    // The share folder lies under the temporary path, so this test fills and empties a folder of
    // its own.
    EXPECT_TRUE(core_module::receiptShareFolder().startsWith(QDir::tempPath()));
    for (qsizetype i = 0; i < request.files.size(); ++i) {
        // Pages count from 1 and the name also depends on the total. The slash and colon of
        // "SO/2024:01" have become underscores, as neither may stay in a file name.
        const QString expected =
            core_module::pngPageFileName("SO_2024_01.png", int(i) + 1, int(request.files.size()));
        EXPECT_EQ(request.files[i], QDir(core_module::receiptShareFolder()).filePath(expected));
        EXPECT_EQ(request.fileNames[i], expected);
        // Brought to one format with an alpha channel, so the pixel test below works the same
        // however the PNG was stored.
        const QImage page = QImage(request.files[i]).convertToFormat(QImage::Format_ARGB32);
        // 288 dpi is four pixels per point, so the width is 1680.
        EXPECT_EQ(page.width(), 420 * 4);  // 288 dpi
        // The loops end at the first pixel that is not fully opaque; a page is read to the end
        // only if it passes.
        bool opaque = true;
        for (int y = 0; y < page.height() && opaque; ++y)
            for (int x = 0; x < page.width() && opaque; ++x) opaque = qAlpha(page.pixel(x, y)) == 255;
        EXPECT_TRUE(opaque);
        EXPECT_EQ(page.pixelColor(0, 0), QColor(Qt::white));
    }
    EXPECT_EQ(helperToastText(), "Operation successful");
    // The loading overlay must be gone by the time the task ends, whatever the outcome; the tests
    // for a dismissed or failed share check the same.
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(PosReceiptPdfHelperTest, TwentySixLinesAreSharedAsOnePdfAndEveryAnswerEndsRight) {
    const auto r = receiptWithLines(26);
    // Closing the sheet without sharing is not treated as an error: it ends in the "Cancel" toast.
    sheet->answer = core_module::RecordingShareService::Answer::dismissed;
    pavu_test::await(PosReceiptPdfHelper::shareReceipt(r.order, r.printData, "INV 7", r.receiptTemplate));
    ASSERT_EQ(sheet->requests.size(), 1u);
    EXPECT_EQ(sheet->requests[0].mimeType, "application/pdf");
    // The space in "INV 7" is kept, unlike a slash or colon.
    EXPECT_EQ(sheet->requests[0].files,
              QStringList{QDir(core_module::receiptShareFolder()).filePath("INV 7.pdf")});
    // The shared PDF is one tall page, not a set of A4 pages.
    EXPECT_EQ(pdfInfoOf(sheet->requests[0].files[0]).pages, 1);
    EXPECT_EQ(helperToastText(), "Cancel");
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    // a second share of the same receipt empties the folder first: the same name again
    sheet->answer = core_module::RecordingShareService::Answer::fail;
    pavu_test::await(PosReceiptPdfHelper::shareReceipt(r.order, r.printData, "INV 7", r.receiptTemplate));
    ASSERT_EQ(sheet->requests.size(), 2u);
    EXPECT_EQ(sheet->requests[1].files, sheet->requests[0].files);
    // One record after two shares: the failure was logged, the dismissal before it was not.
    ASSERT_EQ(sink->records.size(), 1u);
    EXPECT_EQ(sink->records[0].message, "POS receipt PDF share failed: The share sheet failed\n");
    EXPECT_EQ(helperToastText(), "The share sheet failed");
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(PosReceiptPdfHelperTest, AFailingBuildIsLoggedAndToastedWithoutASheet) {
    auto r = receiptWithLines(2);
    // A tax group line with a single component left blank makes the build itself fail, before
    // there is anything to share.
    auto& line = r.order.posInfoList->front();
    line.taxSelectionType = "TAX_GROUP";
    line.taxComponents = std::vector<data_module::TaxComponentAmount>(1);
    // The task still ends normally; the error reaches the user through the toast and the log, not
    // through an exception.
    pavu_test::await(PosReceiptPdfHelper::shareReceipt(r.order, r.printData, "SO 1", r.receiptTemplate));
    EXPECT_TRUE(sheet->requests.empty());
    const QString error =
        "TaxContractSyncRequired: Tax group receipt requires complete frozen tax components.";
    ASSERT_EQ(sink->records.size(), 1u);
    EXPECT_EQ(sink->records[0].message, "POS receipt PDF share failed: " + error + "\n");
    EXPECT_EQ(helperToastText(), error);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    // A failed build leaves no partial file behind in the share folder.
    EXPECT_TRUE(QDir(core_module::receiptShareFolder()).isEmpty());
}

// Reached on macOS only; where "/usr/bin/open" is missing it logs and answers false.
TEST_F(PosReceiptPdfHelperTest, OpenInWhatsAppFallsBackToFalse) {
    // An empty list is answered with false and writes no log record.
    EXPECT_FALSE(pavu_test::await(openInWhatsApp({})));
    EXPECT_TRUE(sink->records.empty());
    // Skipped where the program exists, since the next call would really start it. The two checks
    // above have run by then.
    if (QFile::exists("/usr/bin/open")) GTEST_SKIP() << "a program /usr/bin/open exists here";
    EXPECT_FALSE(pavu_test::await(openInWhatsApp({"/tmp/receipt.png"})));
    ASSERT_EQ(sink->records.size(), 1u);
    EXPECT_TRUE(sink->records[0].message.startsWith("Open WhatsApp failed: "));
}

TEST_F(PosReceiptPdfHelperTest, ADisabledLogoIsNotLoaded) {
    auto r = receiptWithLines(1);
    // The logo has a value but `enabled` is still false from receiptWithLines, so the flag alone
    // must keep it from being loaded.
    r.receiptTemplate->company->companyLogo->value = "http://127.0.0.1:1/logo_800x800.jpg";
    EXPECT_FALSE(pavu_test::await(loadReceiptLogo(r.receiptTemplate)).has_value());
    EXPECT_TRUE(sink->records.empty());
}

TEST_F(PosReceiptPdfHelperTest, ReceiptFileNamesSkipBlankTexts) {
    auto r = receiptWithLines(1);
    r.order.form->number = "SO-9";
    // With status "1" the first name is used if it isn't blank, else the order number; the second
    // name is passed over. With "2" the second name comes first, then the first, then the number.
    struct Case {
        const char* status;
        std::optional<QString> name, secondName;
        QString expected;
    };
    const Case cases[] = {
        {"1", "Sale 1", "Return 1", "Sale 1.pdf"},     {"1", "  ", "Return 1", "SO-9.pdf"},
        {"2", "Sale 1", "Return 1", "Return 1.pdf"},   {"2", "Sale 1", "  ", "Sale 1.pdf"},
        {"2", std::nullopt, std::nullopt, "SO-9.pdf"}, {"2", "SO/7:", " ", "SO_7.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.name.value_or("<null>").toStdString());
        r.order.form->status = c.status;
        EXPECT_EQ(PosReceiptPdfHelper::receiptFileName(r.order, c.name, c.secondName), c.expected);
    }
    // With the names and the order number all blank, the fixed name is the last resort.
    r.order.form->number = " ";
    EXPECT_EQ(PosReceiptPdfHelper::receiptFileName(r.order, " ", std::nullopt), "receipt.pdf");
}

TEST_F(PosReceiptPdfHelperTest, DownloadWritesWhereTheChooserSays) {
    QTemporaryDir dir;
    const auto r = receiptWithLines(3);
    QStringList asked;
    // What the chooser will return; nullopt stands for a cancelled dialog.
    std::optional<QString> answer;
    // Captures by reference, so assigning `answer` later steers the next download without
    // installing a new chooser, and `asked` collects the proposed names.
    PosReceiptPdfHelper::setSaveFileChooser([&](const QString& name) {
        asked << name;
        return answer;
    });

    // cancelled: nothing written, no overlay
    EXPECT_FALSE(pavu_test::await(PosReceiptPdfHelper::downloadPdf(r.order, r.printData, "SO 1", std::nullopt,
                                                                   r.receiptTemplate))
                     .has_value());
    // The chooser was asked once, and the proposed name already had its ".pdf" ending.
    EXPECT_EQ(asked, QStringList{"SO 1.pdf"});
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // a missing folder is made
    answer = QDir(dir.path()).filePath("new/folder/SO 1.pdf");
    const auto written = pavu_test::await(
        PosReceiptPdfHelper::downloadPdf(r.order, r.printData, "SO 1", std::nullopt, r.receiptTemplate));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, *answer);
    EXPECT_NEAR(pdfInfoOf(*written).width, 595.28, 0.01);
    EXPECT_EQ(helperToastText(), "Download successful, file saved to: " + *answer);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    // Neither the cancelled download nor the successful one leaves a log record, so the single
    // record expected further down belongs to the failure.
    EXPECT_TRUE(sink->records.empty());

    // a target under a plain file cannot be written
    core_module::writeReceiptFile(QDir(dir.path()).filePath("blocker"), "x");
    // "blocker" is a plain file, so no folder can be made beneath it. This fails for any user,
    // whereas a write-protected folder would not stop an administrator.
    answer = QDir(dir.path()).filePath("blocker/SO 1.pdf");
    EXPECT_FALSE(pavu_test::await(PosReceiptPdfHelper::downloadPdf(r.order, r.printData, "SO 1", std::nullopt,
                                                                   r.receiptTemplate))
                     .has_value());
    ASSERT_EQ(sink->records.size(), 1u);
    // Only the start is compared, as the rest of the message depends on the cause reported.
    EXPECT_TRUE(sink->records[0].message.startsWith("POS receipt PDF download failed: "));
    EXPECT_FALSE(helperToastText().isEmpty());
    EXPECT_FALSE(helperToastText().startsWith("Download successful"));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

// A two-page A4 receipt in the preview list (screenshot: build/receipt_pdf_helper_test/preview_pages.png).
TEST_F(PosReceiptPdfHelperTest, ThePreviewListsEveryPage) {
    const auto r = receiptWithLines(40);
    const auto pdf = build(PosReceiptPdfHelper::buildA4Pdf(r.order, r.printData, r.receiptTemplate));
    // At 72 dpi a pixel is a point, enough to tell whether a page has print on it.
    auto pages = pavu_test::await(rasterizePdfPages(pdf, 72));
    ASSERT_EQ(pages.size(), 2u);
    // Created without a parent, so the unique_ptr is its sole owner and deletes it at the end of
    // the test.
    std::unique_ptr<QWidget> preview(PosReceiptPdfHelper::buildStaticPreviewPages(nullptr, pages));
    auto* list = qobject_cast<ReceiptPreviewPages*>(preview.get());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->pageCount(), 2);
    preview->resize(320, 900);
    preview->show();
    // Lets the pending show, resize and layout events run, so the grab below sees the pages in
    // their final place.
    QApplication::processEvents();
    const QImage shot = preview->grab().toImage();
    shot.save(QDir(helperOutDir()).filePath("preview_pages.png"));
    // the first page fills the width at its aspect ratio: 320 x 452
    bool inked = false;
    // Looks for one pixel darker than mid-grey within the first page's area; an empty page would
    // have none.
    for (int y = 0; y < 452 && !inked; ++y)
        for (int x = 0; x < 300 && !inked; ++x) inked = qGray(shot.pixel(x, y)) < 128;
    EXPECT_TRUE(inked);
}

// A preview closed before its pages are shown, or as they are shown and before the next turn, still
// ends the wait for them.
TEST_F(PosReceiptPdfHelperTest, APreviewDeletedBeforeItsPagesAreHeardStillEndsTheWait) {
    struct Case {
        const char* name;
        bool asThePagesCome;
    };
    const Case cases[] = {{"deleted while rendering", false},
                          {"deleted as its pages are shown, before the next turn", true}};
    const auto r = receiptWithLines(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // QPointer turns null when the widget is deleted, by whichever path. The checks below can
        // therefore ask whether it is gone without touching freed memory.
        QPointer<ReceiptPdfPreview> preview = new ReceiptPdfPreview(
            {.receiptTemplate = r.receiptTemplate, .order = r.order, .etimsInfo = r.printData});
        // Rendering is still under way after construction, so both cases begin with a wait that
        // has something to wait for.
        ASSERT_FALSE(preview->isDone());
        // queued ahead of the wait's own delivery, so the delete comes first
        if (c.asThePagesCome)
            QObject::connect(
                preview, &ReceiptPdfPreview::renderFinished, &window, [preview] { delete preview.data(); },
                Qt::QueuedConnection);
        // The wait is started before the widget goes away. In the first case the delete follows at
        // once, before the event loop can deliver any pages; in the second it comes from the
        // queued connection.
        auto waiting = preview->rendered();
        if (!c.asThePagesCome) delete preview.data();
        // Polls with a limit of 30 seconds, so a wait that doesn't end fails the test instead of
        // hanging it.
        EXPECT_TRUE(pavu_test::spinUntil([&] { return waiting.isReady(); }, 30000));
        EXPECT_TRUE(preview.isNull());
        QThreadPool::globalInstance()->waitForDone();  // the abandoned render ends before the next case
        // Works off the events still queued from this case, so that they can't reach the next one.
        pavu_test::drainUntilQuiet();
    }
}

}  // namespace
}  // namespace pos_module
