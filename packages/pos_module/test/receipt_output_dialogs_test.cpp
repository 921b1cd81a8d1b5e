/*
 * Checks what leaves the program when a receipt is output: jobs on a CUPS queue for the desktop
 * dialog, calls to the print kit or the share sheet for the mobile one. The base fixture supplies
 * the window, navigator, settings store and recording log, and outputReceipt() the sale. A test
 * opens a dialog, awaits its job and compares what arrived with bytes made by the same builders,
 * or with the expected files. Toast, log and navigator stack then show how the job ended. The
 * printer and printing method are read from the settings store, so they have to be set before the
 * dialog opens.
 */
#include "pos_module/src/ui/dialog/temp_common_desk_dialog.h"
#include "pos_module/src/ui/dialog/temp_common_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/helper/share/share_service.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/receipt/escpos/pos_receipt_esc_pos_document_renderer.h"
#include "pos_module/src/receipt/printing/print_receipt_utils.h"
#include "pos_module/src/ui/dialog/printer_list_dialog.h"
#include "pos_module/test/cups_test_server.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/receipt_fixture_support.h"
#include "tests/support/await_task.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zq_print_kit/src/zq_print_kit_platform.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using testing::CupsTestServer;

// An empty result means that no toast is shown, or one that is not a label. Tests compare with
// QString() to show that the user saw no message.
QString outputToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// The fixture's sale with `lines` goods lines, without the logo.
ReceiptOutputParams outputReceipt(std::optional<int> lines = std::nullopt) {
    // Without `lines` the fixture's own goods lines are kept.
    auto r = testing::loadFixture("sale_80mm_full");
    r.receiptTemplate->company->companyLogo->enabled = false;
    if (lines) {
        // Copied by value, since clear() destroys the element that front() refers to.
        const auto line = r.order.posInfoList->front();
        r.order.posInfoList->clear();
        for (int i = 1; i <= *lines; ++i) {
            auto l = line;
            l.goodsName = QStringLiteral("Goods line %1").arg(i, 3, 10, QLatin1Char('0')).toStdString();
            r.order.posInfoList->push_back(l);
        }
    }
    return {.receiptTemplate = r.receiptTemplate, .order = r.order, .etimsInfo = r.printData};
}

// A shown window with the root navigator, the settings store and a recording log.
class ReceiptOutputTest : public ::testing::Test {
protected:
    // The window must exist as the router's host before a route is pushed, and the services are
    // registered before a test opens a dialog that looks them up.
    void SetUp() override {
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(
            std::make_shared<zq_logger_kit::AppLogger>(
                std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        // The settings go to a file in this test's temporary directory, so a printer or method
        // stored by one test is not found by the next.
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     prefs.filePath("prefs.json"));
        storage->init();
        core_module::DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        window.resize(900, 700);
        window.show();
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        // A toast may be left over from the test before and would be taken for this one's.
        // Deleting null does nothing.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        // The loading overlay is taken down while the window and the navigator still exist.
        core_module::ToastUtils::dismissLoading();
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_storage_kit::KVStorageService>();
        core_module::DI::unregister<zq_logger_kit::AppLogger>();
    }

    // The messages recorded at one level, in the order they were logged.
    QStringList lines(const char* level) const {
        QStringList out;
        for (const auto& record : sink->records)
            if (record.level == level) out << record.message;
        return out;
    }
    // The job ended: the dialog is closed and the overlay gone.
    void expectClosedAndUncovered() const {
        // One entry is the home route pushed in SetUp; a dialog still open would make it two.
        EXPECT_EQ(root->stack().size(), 1u);
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    }

    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    // Declared before the store, so the directory is removed after the store's own reference is
    // gone.
    QTemporaryDir prefs;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    // Shared with the AppLogger, so the test can read the records that the logger writes.
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

// Adds a real CUPS scheduler to the base fixture. Where none can be had the tests are skipped, not
// failed.
class DeskReceiptOutputTest : public ReceiptOutputTest {
protected:
    void SetUp() override {
        QString why;
        server = CupsTestServer::shared(&why);
        // The skip returns before the base SetUp has run, so nothing has been registered at that
        // point.
        if (!server) GTEST_SKIP() << "no CUPS scheduler here: " << why.toStdString();
        ReceiptOutputTest::SetUp();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a skip in SetUp. Without this check it would undo a
        // base SetUp that did not run.
        if (!server) return;
        // The scheduler is shared between tests, so the queues must go, or their jobs would be
        // counted by the next test.
        server->removeAllQueues();
        ReceiptOutputTest::TearDown();
    }

    // The queue's job titles once a job of the test's own, sent now, has been written: a job the
    // code under test sent earlier is written before it.
    QStringList titlesUpToAMarker(const QString& queue) const {
        EXPECT_TRUE(server->submitJob(queue, "marker", "marker"));
        // The marker's arrival is what makes a missing job provable: once it is written, an
        // earlier job would be in the list too.
        EXPECT_TRUE(testing::spinUntil([&] { return server->jobTitles(queue).contains("marker"); }, 30000));
        return server->jobTitles(queue);
    }

    // Null when there is no scheduler. The fixture does not own it.
    CupsTestServer* server = nullptr;
};

TEST_F(DeskReceiptOutputTest, TheStoredPrintingMethodDecidesTheBytesThatReachThePrinter) {
    ASSERT_TRUE(server->addQueue("receipts"));
    // A second queue that must stay empty shows that the job goes to the stored printer and not to
    // every queue.
    ASSERT_TRUE(server->addQueue("office"));
    pavu_test::await(storage->setValue(kDesktopPrinterUrlKey, QStringLiteral("receipts")));
    const auto r = outputReceipt();
    // The expected bytes come from the builders the test calls itself, so a difference lies in the
    // choice of method or in the transport.
    const QByteArray escPos =
        pavu_test::await(buildReceiptEscPos(r.order, r.etimsInfo, r.receiptTemplate)).right();
    const QByteArray raster =
        pavu_test::await(buildReceiptRaster(r.order, r.etimsInfo, r.receiptTemplate)).right();
    struct Case {
        const char* name;
        std::optional<int> method;
        QByteArray expected;
    };
    // Method 0 selects the raster image and 1 the ESC/POS commands. Nothing stored has to behave
    // like 1.
    const Case cases[] = {
        {"no method stored: command printing", std::nullopt, escPos},
        {"image printing", 0, raster},
        {"command printing", 1, escPos},
    };
    size_t jobs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case without a method removes the key instead of skipping the step, so it does not
        // depend on its place in the table.
        if (c.method)
            pavu_test::await(storage->setValue(kReceiptPrintingMethodKey, *c.method));
        else
            pavu_test::await(storage->remove(kReceiptPrintingMethodKey));
        pavu_test::await(TempCommonDeskDialog::open(r));
        expectClosedAndUncovered();
        // The queue keeps the jobs of the earlier cases. The count therefore grows from 1 to 3,
        // and the newest job is the last one.
        const auto received = server->waitForJobs("receipts", ++jobs);
        ASSERT_EQ(received.size(), jobs);
        EXPECT_EQ(received.back(), c.expected);
    }
    EXPECT_TRUE(server->jobs("office").empty());
    EXPECT_EQ(outputToastText(), QString());
    EXPECT_EQ(lines("error"), QStringList());
}

TEST_F(DeskReceiptOutputTest, WithoutAStoredPrinterThePickerClosedWithoutChoicePrintsNothing) {
    ASSERT_TRUE(server->addQueue("receipts"));
    ASSERT_TRUE(server->addQueue("office"));
    // Not awaited here, because the job does not end until the picker is closed. The waits below
    // run the event loop that moves it on.
    auto job = TempCommonDeskDialog::open(outputReceipt());
    PrinterListDialog* picker = nullptr;
    ASSERT_TRUE(testing::spinUntil(
        [&] { return (picker = window.findChild<PrinterListDialog*>()) != nullptr; }, 30000));
    // the picker closed the overlay before it opened
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    QWidget* close = picker->closeButton();
    // The button has to be visible and laid out; with an empty rect its centre would not be a
    // point to click on.
    ASSERT_TRUE(testing::spinUntil([&] { return close->isVisible() && !close->rect().isEmpty(); }));
    const QPoint centre = close->rect().center();
    // QTest sends the click to the widget it is given, so the child under the centre is looked up
    // and the point is mapped into that child's coordinates. Without a child there, the button
    // itself is clicked.
    QWidget* target = close->childAt(centre) ? close->childAt(centre) : close;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(close, centre));
    pavu_test::await(std::move(job));
    expectClosedAndUncovered();
    // The marker as the sole title on both queues proves that closing the picker sent no receipt
    // to either.
    EXPECT_EQ(titlesUpToAMarker("receipts"), QStringList{"marker"});
    EXPECT_EQ(titlesUpToAMarker("office"), QStringList{"marker"});
    EXPECT_EQ(outputToastText(), QString());
}

TEST_F(DeskReceiptOutputTest, AFailingJobIsLoggedAtInfoLevelAndShownAsAToast) {
    ASSERT_TRUE(server->addQueue("receipts"));
    auto receipt = outputReceipt();
    // a tax-group line without its frozen components cannot be put on a receipt
    auto& line = receipt.order.posInfoList->front();
    line.taxSelectionType = "TAX_GROUP";
    // One component with nothing filled in: the list is present but incomplete, which the receipt
    // builder has to reject.
    line.taxComponents = std::vector<data_module::TaxComponentAmount>(1);
    // The overlay is already up when the dialog opens, so the check below shows that a failing job
    // takes it down as well.
    core_module::ToastUtils::showLoading();
    pavu_test::await(TempCommonDeskDialog::open(receipt));
    expectClosedAndUncovered();
    const QString error =
        "TaxContractSyncRequired: Tax group receipt requires complete frozen tax components.";
    // besides the navigator's own lines
    const QStringList failures = lines("info").filter(QRegularExpression("^当前打印机报错："));
    // The failure is logged once, with a prefix. The toast carries the same error without it.
    EXPECT_EQ(failures, QStringList{"当前打印机报错：" + error});
    EXPECT_EQ(outputToastText(), error);
    EXPECT_EQ(titlesUpToAMarker("receipts"), QStringList{"marker"});
}

// The mobile job with the in-memory print kit and the recording share sheet.
class MobileReceiptOutputTest : public ReceiptOutputTest {
protected:
    // Both instances are global to the process and replace the real printer and share sheet, so
    // they are set for each test and cleared in TearDown.
    void SetUp() override {
        ReceiptOutputTest::SetUp();
        zq_print_kit::ZqPrintKitPlatform::setInstance(printKit);
        core_module::ShareService::setInstance(shareSheet);
    }
    // The global references are cleared before the base fixture goes down, so the next test does
    // not meet this one's recorded calls.
    void TearDown() override {
        zq_print_kit::ZqPrintKitPlatform::setInstance(nullptr);
        core_module::ShareService::setInstance(nullptr);
        ReceiptOutputTest::TearDown();
    }

    std::shared_ptr<zq_print_kit::InMemoryZqPrintKitPlatform> printKit =
        std::make_shared<zq_print_kit::InMemoryZqPrintKitPlatform>();
    std::shared_ptr<core_module::RecordingShareService> shareSheet =
        std::make_shared<core_module::RecordingShareService>();
};

TEST_F(MobileReceiptOutputTest, PrintingSendsExactlyTheBuiltBytesToTheAddress) {
    const auto r = outputReceipt();
    const QByteArray escPos =
        pavu_test::await(buildReceiptEscPos(r.order, r.etimsInfo, r.receiptTemplate)).right();
    const QByteArray raster =
        pavu_test::await(buildReceiptRaster(r.order, r.etimsInfo, r.receiptTemplate)).right();
    struct Case {
        const char* name;
        std::optional<int> method;
        QByteArray expected;
    };
    // The case without a method has to come first. It relies on the fresh store, since this loop
    // writes a method but does not remove one.
    const Case cases[] = {
        {"no method stored", std::nullopt, escPos},
        {"image printing", 0, raster},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the calls of the previous case makes the count of 1 below belong to this dialog
        // alone.
        printKit->calls.clear();
        if (c.method) pavu_test::await(storage->setValue(kReceiptPrintingMethodKey, *c.method));
        pavu_test::await(
            TempCommonDialog::open({.receipt = r, .isPrint = true, .printerAddress = "66:22:7C:01:AA:10"}));
        expectClosedAndUncovered();
        ASSERT_EQ(printKit->calls.size(), 1u);
        const auto& call = printKit->calls[0];
        EXPECT_EQ(call.method, "sendData");
        // The argument names are compared as well as the values, in the order they are sent.
        EXPECT_EQ(call.argumentNames, (std::vector<std::string>{"address", "data"}));
        EXPECT_EQ(call.sent.address, "66:22:7C:01:AA:10");
        EXPECT_EQ(call.sent.data, c.expected);
    }
    EXPECT_TRUE(shareSheet->requests.empty());
}

TEST_F(MobileReceiptOutputTest, AMissingAddressOrAFailingPrinterEndsWithAToast) {
    // Without an address the job ends before the print kit is called. It shows a toast but logs no
    // error, unlike the failing printer below.
    pavu_test::await(TempCommonDialog::open(
        {.receipt = outputReceipt(), .isPrint = true, .printerAddress = std::nullopt}));
    expectClosedAndUncovered();
    EXPECT_TRUE(printKit->calls.empty());
    EXPECT_EQ(outputToastText(), "Printer not found");
    EXPECT_EQ(lines("error"), QStringList());

    printKit->failure = QStringLiteral("The printer is not connected");
    pavu_test::await(
        TempCommonDialog::open({.receipt = outputReceipt(), .isPrint = true, .printerAddress = "66:22"}));
    expectClosedAndUncovered();
    EXPECT_EQ(outputToastText(), "The printer is not connected");
    // One error line in all, so the missing address above added none. The message ends with a line
    // break.
    ASSERT_EQ(lines("error").size(), 1);
    EXPECT_EQ(lines("error")[0], "POS mobile receipt output failed: The printer is not connected\n");
}

TEST_F(MobileReceiptOutputTest, SharingMakesPicturesBelow26LinesAndOnePdfFrom26) {
    struct Case {
        int lines;
        const char* mimeType;
        bool onePdf;
    };
    // The limit lies between these two: 25 lines still give pictures, 26 give a PDF.
    const Case cases[] = {{25, "image/png", false}, {26, "application/pdf", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        shareSheet->requests.clear();
        auto receipt = outputReceipt(c.lines);
        // The order number has to appear at the start of the shared file names.
        receipt.order.form->number = "POS-0042";
        pavu_test::await(
            TempCommonDialog::open({.receipt = receipt, .isPrint = false, .printerAddress = std::nullopt}));
        expectClosedAndUncovered();
        ASSERT_EQ(shareSheet->requests.size(), 1u);
        const auto& request = shareSheet->requests[0];
        EXPECT_EQ(request.text, "Retail Receipt");
        EXPECT_EQ(request.mimeType, c.mimeType);
        ASSERT_FALSE(request.files.isEmpty());
        // A single file is required for the PDF alone; the number of pictures is left open as long
        // as there is at least one.
        if (c.onePdf) {
            EXPECT_EQ(request.files.size(), 1);
        }
        // Names and files are parallel lists, so the sizes must agree before the loop uses one
        // index for both.
        ASSERT_EQ(request.fileNames.size(), request.files.size());
        for (int i = 0; i < request.files.size(); ++i) {
            // The files must still be there after the dialog has closed, since the share target
            // reads them by path.
            EXPECT_TRUE(QFileInfo::exists(request.files[i]));
            EXPECT_EQ(request.fileNames[i], QFileInfo(request.files[i]).fileName());
            EXPECT_TRUE(request.fileNames[i].startsWith("POS-0042")) << request.fileNames[i].toStdString();
            EXPECT_TRUE(request.fileNames[i].endsWith(c.onePdf ? ".pdf" : ".png"));
        }
        EXPECT_EQ(outputToastText(), QString());
    }
    EXPECT_TRUE(printKit->calls.empty());
}

// Dismissing the sheet is the user's choice and ends in a "Cancel" toast; a failing sheet shows
// its own error and is logged.
TEST_F(MobileReceiptOutputTest, ADismissedShareSheetShowsCancelAndAFailingOneItsError) {
    shareSheet->answer = core_module::RecordingShareService::Answer::dismissed;
    pavu_test::await(TempCommonDialog::open(
        {.receipt = outputReceipt(), .isPrint = false, .printerAddress = std::nullopt}));
    expectClosedAndUncovered();
    EXPECT_EQ(outputToastText(), "Cancel");

    shareSheet->answer = core_module::RecordingShareService::Answer::fail;
    pavu_test::await(TempCommonDialog::open(
        {.receipt = outputReceipt(), .isPrint = false, .printerAddress = std::nullopt}));
    expectClosedAndUncovered();
    EXPECT_EQ(outputToastText(), "The share sheet failed");
    // The log holds one error after both runs, so the dismissed sheet was not recorded as a
    // failure.
    ASSERT_EQ(lines("error").size(), 1);
    EXPECT_TRUE(lines("error")[0].startsWith("POS mobile receipt output failed: The share sheet failed"));
}

}  // namespace
}  // namespace pos_module
