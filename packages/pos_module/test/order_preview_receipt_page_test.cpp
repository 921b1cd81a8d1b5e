// The order page's receipt preview offscreen over the root navigator, with a stored template and a
// local order: its paper, its actions (each after the preview has closed), the recording share
// sheet, the save chooser with a preset path, and the desktop print into a CUPS queue of its own.
#include "pos_module/src/screen/payment_result/view/order_preview_receipt_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/helper/share/receipt_share_files.h"
#include "core_module/src/helper/share/share_service.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/receipt/pdf/receipt_pdf_raster.h"
#include "pos_module/src/receipt/printing/print_receipt_utils.h"
#include "pos_module/src/screen/payment_result/view/receipt_pdf_preview.h"
#include "pos_module/test/cups_test_server.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/receipt_fixture_support.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

// The fixture's sale with `lines` goods lines on `paper`, without the logo.
ReceiptOutputParams previewReceipt(int lines, const char* paper = "80mm") {
    auto r = testing::loadFixture("sale_80mm_full");
    r.receiptTemplate->company->companyLogo->enabled = false;
    r.receiptTemplate->paperSize->value = paper;
    // Copied by value, since the clear below would leave a reference dangling. The fixture's order
    // must hold at least one line for front() to be valid.
    const auto line = r.order.posInfoList->front();
    r.order.posInfoList->clear();
    for (int i = 1; i <= lines; ++i) {
        auto l = line;
        l.goodsName = QStringLiteral("Goods line %1").arg(i, 3, 10, QLatin1Char('0')).toStdString();
        r.order.posInfoList->push_back(l);
    }
    return {.receiptTemplate = r.receiptTemplate, .order = r.order, .etimsInfo = r.printData};
}

// The cast yields null both when no toast is up and when the toast is not a label, so an empty
// result stands for "no toast text" in the tests that compare with "".
QString previewToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// Gives each test its own temporary folder, settings file, log recorder and share recorder, and
// puts them behind the process-wide registries that the page's code reads. A test calls open(),
// acts on the page, then awaits closed before it opens another preview or ends.
class OrderPreviewReceiptPageTest : public ::testing::Test, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        // Runs once per process, not once per test. A test that loads another language must
        // therefore load "en" again itself, or the later tests would compare against the wrong
        // texts.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        savedTmp = qgetenv("TMPDIR");
        // Set before the services and the window exist, so that temporary files made during the
        // test land in tmp and go away with it. TearDown puts the old value back before tmp is
        // destroyed.
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        // The recording sink is the logger's one output, which lets a test read back through
        // sink->records what the page logged.
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(
            std::make_shared<zq_logger_kit::AppLogger>(
                std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     prefs.filePath("prefs.json"));
        storage->init();
        core_module::DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        // Share requests are collected in sheet->requests, where the tests read their type and
        // files.
        core_module::ShareService::setInstance(sheet);
        showRootWindow({1000, 800});
        // A toast left by an earlier test would otherwise be read as this test's own by
        // previewToastText(). Deleting null is harmless when there is none.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        core_module::ToastUtils::dismissLoading();
        // The choosers set by the tests are lambdas that refer to locals of the test body or to
        // this fixture, so none may stay installed past this point.
        PosReceiptPdfHelper::setSaveFileChooser({});
        core_module::ShareService::setInstance(nullptr);
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_storage_kit::KVStorageService>();
        core_module::DI::unregister<zq_logger_kit::AppLogger>();
        // qgetenv returns an empty value for a variable that was not set, so empty is restored as
        // unset instead of as an empty path.
        if (savedTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp);
    }

    // The preview open over the root navigator, its pages shown.
    OrderPreviewReceiptPage* open(OrderPreviewReceiptParams params) {
        // The task is kept in the fixture because it finishes when the preview closes; each test
        // awaits it after its action. Opening again overwrites it, so the earlier one has to be
        // awaited first.
        closed = OrderPreviewReceiptPage::show(std::move(params));
        // A page closed earlier in the same test may still be waiting for its deferred deletion.
        // Flushing those deletions keeps findChild below from returning the old page instead of
        // the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OrderPreviewReceiptPage* page = nullptr;
        // EXPECT is used because ASSERT cannot return from a function with a result. A page that
        // does not appear is reported here and returned as null, which callers must check.
        EXPECT_TRUE(testing::spinUntil(
            [&] { return (page = window.findChild<OrderPreviewReceiptPage*>()) != nullptr; }));
        if (!page) return nullptr;
        // Page counts, sizes and screenshots mean something only once the pages have been drawn.
        // The wait also ends when the render fails, which the failing-build test relies on.
        pavu_test::await(page->preview()->rendered());
        return page;
    }
    // Opens the share menu and taps one of its entries.
    void chooseFromShareMenu(OrderPreviewReceiptPage* page, const QString& entry) {
        // Entries are looked up in the opened panel by accessible name, so the text passed in must
        // match the loaded language exactly. The asserts here leave this helper, not the calling
        // test.
        page->shareMenu()->press();
        QWidget* panel = page->shareMenu()->state()->panel();
        ASSERT_NE(panel, nullptr);
        zu_devora_zar::SingleGestureDetector* tap = nullptr;
        for (auto* candidate : panel->findChildren<zu_devora_zar::SingleGestureDetector*>())
            if (candidate->accessibleName() == entry) tap = candidate;
        ASSERT_NE(tap, nullptr) << entry.toStdString();
        ASSERT_TRUE(tap->tap());
    }
    bool previewOpen() const { return dialogOpen(); }

    QTemporaryDir tmp;
    QByteArray savedTmp;
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    QTemporaryDir prefs;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<core_module::RecordingShareService> sheet =
        std::make_shared<core_module::RecordingShareService>();
    // Moved from when awaited, and filled again by the next open().
    QCoro::Task<void> closed;
};

TEST_F(OrderPreviewReceiptPageTest, ThePreviewIsOnFiftyEightMillimetrePaperWhateverTheTemplate) {
    // One template paper is wider and one narrower than 58 mm, so neither a fixed maximum nor a
    // fixed minimum would satisfy both runs.
    for (const char* paper : {"80mm", "50mm"}) {
        SCOPED_TRACE(paper);
        const auto receipt = previewReceipt(3, paper);
        auto* page = open({.receipt = receipt, .fileName = "SO-1"});
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->preview()->pageCount(), 1);
        // the shown page has the aspect of the 58 mm preview, not of the template's paper
        const auto expected = pavu_test::await(rasterizePdfPages(
            pavu_test::await(PosReceiptPdfHelper::buildPdf(receipt.order, receipt.etimsInfo,
                                                           receipt.receiptTemplate,
                                                           receiptRollFormat(QStringLiteral("58mm")),
                                                           {.isPreview = true, .textScale = 0.92}))
                .right(),
            ReceiptPdfPreview::kDpi));
        ASSERT_EQ(expected.size(), 1u);
        const int width = ReceiptPdfPreview::kMaxPageWidth;
        // Scales the reference page to the shown width, in double so that the ratio is not cut to
        // a whole number first. With a width of 300 and a raster of 600 by 1500, the height is 300
        // * 1500 / 600 = 750. The comparison below allows one pixel for rounding.
        const int height = int(double(width) * expected[0].height() / expected[0].width());
        bool found = false;
        for (auto* w : page->preview()->findChildren<QWidget*>())
            if (w->hasHeightForWidth() && w->sizeHint().width() == width)
                found = std::abs(w->sizeHint().height() - height) <= 1;
        EXPECT_TRUE(found);
        // Cancelling ends the task that show() returned, and must leave no share request behind.
        ASSERT_TRUE(
            static_cast<core_module::detail::ButtonBox*>(page->cancelButton())->gestureDetector()->tap());
        pavu_test::await(std::move(closed));
        EXPECT_FALSE(previewOpen());
        EXPECT_TRUE(sheet->requests.empty());
    }
}

// In a phone's and a desktop's window and in each language, the preview's texts are whole and the
// receipt it shows keeps every price and total on its line: the PDF it draws reads them back unbroken.
TEST_F(OrderPreviewReceiptPageTest, ThePreviewKeepsItsFiguresWholeAtEveryWidthAndLanguage) {
    const struct {
        const char* language;
        int width;
    } cases[] = {{"en", 420},  {"en", 1366}, {"fr", 420}, {"pt", 420},
                 {"pt", 1366}, {"ar", 420},  {"ar", 1920}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.width));
        (void)testing::loadTexts(c.language);
        // The direction belongs to the whole application, so it is set for every case and put back
        // after the loop.
        QApplication::setLayoutDirection(std::string(c.language) == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // Resized before the preview opens, so that it is laid out for this width from the start.
        window.resize(c.width, 800);
        auto receipt = previewReceipt(2, "80mm");
        // Two lines of 1234567.89 add up to 2469135.78, which gives both the line prices and the
        // total seven digits before the point. The long name below competes with them for room on
        // the narrow paper.
        for (auto& line : *receipt.order.posInfoList) line.priceIncludingTax = "1234567.89";
        receipt.order.posInfoList->front().goodsName = "Fresh Farm Whole Milk Long Life Carton 500ml";
        auto* page = open({.receipt = receipt, .fileName = "SO-1"});
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(testing::spinPastQueued());  // laid out at the window's width
        for (const auto& fault : pavu_test::windowWidthFaults(window)) ADD_FAILURE() << fault.toStdString();
        // Leaves one picture per case for inspection, such as receipt_preview_en_420.png; a later
        // run overwrites it.
        const auto shot = pavu_test::binaryDir() / ("receipt_preview_" + std::string(c.language) + "_" +
                                                    std::to_string(c.width) + ".png");
        EXPECT_TRUE(window.grab().save(QString::fromStdString(shot.string())));
        const auto pdf = pavu_test::await(PosReceiptPdfHelper::buildPdf(
            receipt.order, receipt.etimsInfo, receipt.receiptTemplate,
            receiptRollFormat(QStringLiteral("58mm")), {.isPreview = true, .textScale = 0.92}));
        ASSERT_FALSE(pdf.isLeft());
        QByteArray bytes = pdf.right();
        // The document reads from this buffer and the buffer from bytes, so both are declared
        // before it and outlive it.
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QPdfDocument document;
        document.load(&buffer);
        ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
        const QString text = document.getAllText(0).text();
        // The search needs the figure in one piece: a line break inside "1,234,567.89" would make
        // it fail. The next check does the same for the total.
        EXPECT_TRUE(text.contains(QStringLiteral("1,234,567.89"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("2,469,135.78"))) << text.toStdString();
        ASSERT_TRUE(
            static_cast<core_module::detail::ButtonBox*>(page->cancelButton())->gestureDetector()->tap());
        pavu_test::await(std::move(closed));
    }
    // Later tests expect English and left to right, and SetUp does not load the texts a second
    // time.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    (void)testing::loadTexts("en");
}

TEST_F(OrderPreviewReceiptPageTest, ShareClosesThePreviewFirstAndSharesPngPagesOrOnePdf) {
    struct Case {
        int lines;
        const char* mimeType;
        const char* file;
    };
    // The two counts sit on either side of the limit: 25 goods lines are still shared as an image,
    // 26 already as a PDF. Either way one file is expected.
    const Case cases[] = {{25, "image/png", "SO-25.png"}, {26, "application/pdf", "SO-26.pdf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const QString name = QStringLiteral("SO-%1").arg(c.lines);
        auto* page = open({.receipt = previewReceipt(c.lines), .fileName = name});
        ASSERT_NE(page, nullptr);
        bool openWhenShared = true;
        // The recorder lives as long as the test, so it is emptied for requests[0] to belong to
        // this case.
        sheet->requests.clear();
        chooseFromShareMenu(page, QStringLiteral("Share"));
        // Read straight after the tap, before the event loop is spun for the request, so it shows
        // that the preview was already gone while the share was still being awaited.
        openWhenShared = previewOpen();
        ASSERT_TRUE(testing::spinUntil([&] { return !sheet->requests.empty(); }, 60000));
        EXPECT_FALSE(openWhenShared);
        // The request may arrive before the loading overlay is taken down, so the overlay is
        // waited for before the toast is read.
        ASSERT_TRUE(testing::spinUntil([&] { return !core_module::ToastUtils::isLoadingShown(); }, 30000));
        EXPECT_EQ(sheet->requests[0].mimeType, c.mimeType);
        ASSERT_EQ(sheet->requests[0].files.size(), 1);
        EXPECT_EQ(QFileInfo(sheet->requests[0].files[0]).fileName(), c.file);
        // kept in the application's own share folder, not loose in the temporary folder
        EXPECT_EQ(QFileInfo(sheet->requests[0].files[0]).absolutePath(),
                  QFileInfo(core_module::receiptShareFolder()).absoluteFilePath());
        EXPECT_EQ(previewToastText(), "Operation successful");
        pavu_test::await(std::move(closed));
    }
}

TEST_F(OrderPreviewReceiptPageTest, DownloadWritesTheChosenFileAndACancelledChooserDoesNothing) {
    QTemporaryDir out;
    QStringList asked;
    // Starts empty, which the chooser returns as a cancelled choice. The lambda holds it by
    // reference, so assigning a path later changes the reply without installing a new chooser.
    std::optional<QString> answer;
    PosReceiptPdfHelper::setSaveFileChooser([&](const QString& name) {
        asked << name;
        return answer;
    });
    auto receipt = previewReceipt(3);
    receipt.order.form->status = "2";  // a return prefers the second name

    auto* page = open({.receipt = receipt, .fileName = "SO-3", .secondFileName = "RT-3"});
    ASSERT_NE(page, nullptr);
    // The coroutine runs up to its first suspension within this call, so the preview must already
    // be closed when the call returns, before the task is awaited.
    auto cancelled = page->downloadPdf();
    EXPECT_FALSE(previewOpen());
    pavu_test::await(std::move(cancelled));
    EXPECT_EQ(asked, QStringList{"RT-3.pdf"});
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    // Cancelling is neither a success nor a failure, so no toast may appear.
    EXPECT_EQ(previewToastText(), "");
    pavu_test::await(std::move(closed));

    // The folder "receipts" does not exist yet, as the directory was just found empty, so this
    // also requires the download to create missing parent folders.
    answer = QDir(out.path()).filePath("receipts/RT-3.pdf");
    page = open({.receipt = receipt, .fileName = "SO-3", .secondFileName = "RT-3"});
    ASSERT_NE(page, nullptr);
    chooseFromShareMenu(page, QStringLiteral("Download PDF"));
    EXPECT_FALSE(previewOpen());
    // The file can exist before it is completely written, so the end of the loading overlay is
    // awaited as well before its content is read.
    ASSERT_TRUE(testing::spinUntil(
        [&] { return QFile::exists(*answer) && !core_module::ToastUtils::isLoadingShown(); }, 60000));
    QFile written(*answer);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF"));
    EXPECT_EQ(previewToastText(), "Download successful, file saved to: " + *answer);
    pavu_test::await(std::move(closed));
}

TEST_F(OrderPreviewReceiptPageTest, AFailingBuildIsLoggedAndShownAndTheOverlayCloses) {
    auto receipt = previewReceipt(2);
    // a tax-group line without its frozen components cannot be put on a receipt
    auto& line = receipt.order.posInfoList->front();
    line.taxSelectionType = "TAX_GROUP";
    // One default-constructed component: the list is present, but its entry carries no tax data.
    line.taxComponents = std::vector<data_module::TaxComponentAmount>(1);
    const QString error =
        "TaxContractSyncRequired: Tax group receipt requires complete frozen tax components.";
    // A path is supplied so that the download is not taken for a cancelled one. That no file
    // exists there afterwards shows that the failed build wrote nothing.
    PosReceiptPdfHelper::setSaveFileChooser(
        [&](const QString&) { return std::optional(tmp.filePath("x.pdf")); });
    struct Case {
        const char* name;
        const char* logLine;
    };
    const Case cases[] = {{"share", "POS receipt PDF share failed: "},
                          {"download", "POS receipt PDF download failed: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before opening, so that records of the previous action are not counted in this
        // one.
        sink->records.clear();
        auto* page = open({.receipt = receipt, .fileName = "SO-1"});
        ASSERT_NE(page, nullptr);
        auto run = std::string(c.name) == "share" ? page->share() : page->downloadPdf();
        pavu_test::await(std::move(run));
        // the preview's own failed render is logged too, under its own words
        QStringList errors;
        for (const auto& record : sink->records)
            if (record.level == "error" && record.message.startsWith("POS receipt PDF"))
                errors << record.message;
        // Comparing the whole list requires exactly one such record per action. It carries the
        // action's prefix and a closing newline, while the toast below shows the bare error.
        EXPECT_EQ(errors, QStringList{QString::fromLatin1(c.logLine) + error + "\n"});
        EXPECT_EQ(previewToastText(), error);
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        EXPECT_TRUE(sheet->requests.empty());
        EXPECT_FALSE(QFile::exists(tmp.filePath("x.pdf")));
        pavu_test::await(std::move(closed));
    }
}

TEST_F(OrderPreviewReceiptPageTest, PrintClosesThePreviewAndPrintsThroughTheDesktopDialog) {
    QString why;
    auto* cups = testing::CupsTestServer::shared(&why);
    // Without a scheduler the test is skipped, not failed, and the reason found by shared() is
    // printed.
    if (!cups) GTEST_SKIP() << "no CUPS scheduler here: " << why.toStdString();
    ASSERT_TRUE(cups->addQueue("preview_receipts"));
    // The queue is selected through the stored printer setting, which must be in place before
    // printing starts. The settings file belongs to this test, so the choice does not reach
    // others.
    pavu_test::await(storage->setValue(kDesktopPrinterUrlKey, QStringLiteral("preview_receipts")));
    auto* page = open({.receipt = previewReceipt(2), .fileName = "SO-2"});
    ASSERT_NE(page, nullptr);
    auto printed = page->printReceipt();
    EXPECT_FALSE(previewOpen());
    pavu_test::await(std::move(printed));
    // The job is counted at the scheduler, so this proves that the print arrived there and not
    // merely that the page's task finished.
    EXPECT_EQ(cups->waitForJobs("preview_receipts", 1).size(), 1u);
    EXPECT_FALSE(previewOpen());
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    pavu_test::await(std::move(closed));
    // The server is shared beyond this test, so its queues are removed to leave none behind for
    // the next user.
    cups->removeAllQueues();
}

}  // namespace
}  // namespace pos_module
