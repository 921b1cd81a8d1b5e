/*
 * Prints through the real `lp` into queues of a private CUPS scheduler and compares what arrives
 * with what the settings call for. The base fixture shares the one scheduler between tests but
 * gives each test its own settings store and recording logger through DI, and removes the queues
 * afterwards. A test judges the outcome by the job files of a queue, the toast on screen and the
 * error lines in the log. The later fixture adds a window and a navigator, so that the printer
 * list can be opened, tapped and closed. Tests that need the scheduler are skipped where it cannot
 * start.
 */
#include "pos_module/src/receipt/printing/print_receipt_utils.h"
#include "pos_module/src/receipt/printing/thermal_printer.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/receipt/escpos/pos_receipt_esc_pos_document_renderer.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/receipt/printing/printing_platform.h"
#include "pos_module/src/ui/dialog/printer_list_dialog.h"
#include "pos_module/src/ui/dialog/printer_selector_panel.h"
#include "pos_module/test/cups_test_server.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/receipt_fixture_support.h"
#include "tests/support/await_task.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using testing::CupsTestServer;

class CupsServerEnvironment : public ::testing::Environment {
public:
    // Runs once after the last test. No single fixture may stop the server, because the next test
    // takes the same one.
    void TearDown() override { CupsTestServer::stopShared(); }
};

// The variable exists only so that the registration happens during static initialisation, before
// the tests run. GoogleTest takes ownership of the object, so nothing here deletes it.
const auto* const kCupsServerEnvironment = ::testing::AddGlobalTestEnvironment(new CupsServerEnvironment);

// What the desktop receipt dialog sent, for comparing with what the queue received.
struct DeskPrintSent {
    QByteArray a4Pdf;
    QByteArray raw;
    // Empty when no printer was saved and none was chosen; nothing was printed then.
    std::optional<Printer> printer;
};

// The desktop receipt dialog's steps: the A4 PDF, the raw bytes by the printing method, the saved
// printer (or the one chosen in the list), then the print.
QCoro::Task<DeskPrintSent> printOnTheDesk(testing::ReceiptFixture r) {
    // The fixture is a by-value parameter, so the coroutine frame keeps it alive across every
    // co_await below, whatever becomes of the caller's copy.
    DeskPrintSent sent;
    const auto a4 = co_await PosReceiptPdfHelper::buildA4Pdf(r.order, r.printData, r.receiptTemplate);
    sent.a4Pdf = a4.right();
    const int method = co_await receiptPrintingMethod();
    // Any method other than ESC/POS is rendered as a raster image.
    if (method == kReceiptPrintingEscPos) {
        const auto raw = co_await buildReceiptEscPos(r.order, r.printData, r.receiptTemplate);
        sent.raw = raw.right();
    } else {
        const auto raw = co_await buildReceiptRaster(r.order, r.printData, r.receiptTemplate);
        sent.raw = raw.right();
    }
    sent.printer = co_await loadSavedDesktopPrinter();
    // The list opens only when no saved printer could be resolved. Closing it without a choice
    // leaves the printer empty, and the function returns before printing.
    if (!sent.printer) sent.printer = co_await PrinterListDialog::selectPrinter();
    if (!sent.printer) co_return sent;
    const ThermalPrinter printer(sent.printer->name, sent.printer->url);
    // Both forms are handed over and print() picks one by the stored print type. That is why the
    // A4 case below receives the PDF although its method is command printing.
    co_await printer.print(sent.a4Pdf, *sent.printer, sent.raw);
    co_return sent;
}

QString deskToastText() {
    // With no toast on screen, or one that is not a label, the cast gives null and the text is
    // empty, so an empty result means that no message was shown.
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

class DesktopReceiptPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        server = CupsTestServer::shared(&why);
        // GTEST_SKIP returns from this function at once, so the registrations below do not happen.
        // GoogleTest still calls TearDown, which therefore checks `server` first.
        if (!server) GTEST_SKIP() << "no CUPS scheduler here: " << why.toStdString();
        // Static, so that the English texts are loaded once for the whole program and stay loaded
        // between tests.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // The recording sink is the logger's only output, which lets a test count exact error
        // lines.
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(
            std::make_shared<zq_logger_kit::AppLogger>(
                std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     prefs.filePath("prefs.json"));
        storage->init();
        core_module::DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        // A toast can outlive the test that raised it; left in place, it would be read as this
        // test's message. Deleting null does nothing.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        if (!server) return;
        // The server lives on after the test, so its queues are cleared here; the tests that count
        // printers or rely on there being a single one depend on it.
        server->removeAllQueues();
        core_module::DI::unregister<zq_storage_kit::KVStorageService>();
        core_module::DI::unregister<zq_logger_kit::AppLogger>();
        // Also reached by tests that registered no navigator, and by the one that has already
        // removed it.
        core_module::DI::unregister<core_module::AppNavigator>();
    }

    void setInt(const QString& key, std::optional<int> value) {
        // No value removes the key, which differs from storing 0: the cases below test an absent
        // setting and a zero one separately.
        if (value)
            pavu_test::await(storage->setValue(key, *value));
        else
            pavu_test::await(storage->remove(key));
    }
    void setText(const QString& key, std::optional<QString> value) {
        // As with the numbers, an absent text and a stored empty one are two different cases, and
        // both are tested.
        if (value)
            pavu_test::await(storage->setValue(key, *value));
        else
            pavu_test::await(storage->remove(key));
    }
    QStringList errorLines() const {
        QStringList lines;
        for (const auto& record : sink->records)
            if (record.level == "error") lines << record.message;
        return lines;
    }

    static testing::ReceiptFixture receipt() {
        auto r = testing::loadFixture("sale_80mm_full");
        r.receiptTemplate->company->companyLogo->enabled = false;
        return r;
    }

    // Borrowed from the shared server, and null when the test is skipped.
    CupsTestServer* server = nullptr;
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    // Declared before the store, so the folder with prefs.json is deleted only after the fixture
    // has let go of the store.
    QTemporaryDir prefs;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
};

// The queue reached through `lp` receives exactly the bytes the settings choose.
TEST_F(DesktopReceiptPrintingTest, TheQueueReceivesExactlyTheBytesTheSettingsChoose) {
    ASSERT_TRUE(server->addQueue("receipts", "Counter receipt printer"));
    ASSERT_TRUE(server->addQueue("office", "Back office A4"));
    // Two queues exist, so the saved url has to decide; with nothing saved the list would open and
    // the await would wait for a choice.
    setText(kDesktopPrinterUrlKey, QStringLiteral("receipts"));
    const auto r = receipt();
    const QByteArray escPos =
        pavu_test::await(buildReceiptEscPos(r.order, r.printData, r.receiptTemplate)).right();
    const QByteArray raster =
        pavu_test::await(buildReceiptRaster(r.order, r.printData, r.receiptTemplate)).right();
    // Checked first, because comparing a job with an empty expectation would prove nothing about
    // the rendering.
    ASSERT_FALSE(escPos.isEmpty());
    ASSERT_FALSE(raster.isEmpty());

    enum class Sent { escPos, raster, pdf };
    struct Case {
        const char* name;
        std::optional<int> printType;
        std::optional<int> method;
        Sent sent;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, Sent::escPos},
        {"automatic, command printing", 0, 1, Sent::escPos},
        {"thermal, method absent", 1, std::nullopt, Sent::escPos},
        {"automatic, image printing", 0, 0, Sent::raster},
        {"type absent, image printing", std::nullopt, 0, Sent::raster},
        {"thermal, image printing", 1, 0, Sent::raster},
        {"A4", 2, 1, Sent::pdf},
    };
    // Jobs pile up in the queue's folder across the cases, so the count goes up by one per case:
    // the fourth case waits for 4 jobs and looks at the last of them.
    size_t jobs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setInt(kPrintTypeKey, c.printType);
        setInt(kReceiptPrintingMethodKey, c.method);
        const auto sent = pavu_test::await(printOnTheDesk(r));
        ASSERT_TRUE(sent.printer);
        EXPECT_EQ(sent.printer->name, "receipts");
        const auto received = server->waitForJobs("receipts", ++jobs);
        // Must be fatal: back() below needs at least one job, and with a wrong count it would
        // belong to another case.
        ASSERT_EQ(received.size(), jobs);
        switch (c.sent) {
            case Sent::escPos:
                EXPECT_EQ(received.back(), escPos);
                break;
            case Sent::raster:
                EXPECT_EQ(received.back(), raster);
                break;
            case Sent::pdf:
                // The PDF is compared with the one built in this same run, whereas the raw forms
                // are compared with bytes rendered before the loop.
                EXPECT_EQ(received.back(), sent.a4Pdf);
                EXPECT_EQ(server->jobTitles("receipts").back(), "Document");
                break;
        }
        // The second queue stays empty in each case, so nothing strays to a printer that was not
        // chosen.
        EXPECT_TRUE(server->jobs("office").empty());
    }
    EXPECT_EQ(deskToastText(), QString());
    EXPECT_EQ(errorLines(), QStringList());

    // the A4 job as poppler sees it: A4 pages (at 36 dpi, 297.6 x 420.9 pixels)
    const QTemporaryDir out;
    QFile pdf(QDir(out.path()).filePath("job.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    // The A4 case is last in the table, so the last job is the PDF; a case added after it would
    // break this step.
    pdf.write(server->jobs("receipts").back());
    pdf.close();
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-r", "36", "-png", pdf.fileName(), QDir(out.path()).filePath("page")});
    // False as well when pdftoppm could not be started, so a missing tool fails the test here.
    ASSERT_TRUE(pdftoppm.waitForFinished(60000));
    const auto pages = QDir(out.path()).entryInfoList({"page*.png"}, QDir::Files, QDir::Name);
    ASSERT_GE(pages.size(), 1);
    for (const auto& page : pages) {
        const QImage image(page.filePath());
        // One pixel of tolerance allows for the fractional page size being rounded either way.
        EXPECT_NEAR(image.width(), 298, 1);
        EXPECT_NEAR(image.height(), 421, 1);
    }
}

TEST_F(DesktopReceiptPrintingTest, APrinterWhoseUrlIsNoDestinationPrintsOnceByItsName) {
    ASSERT_TRUE(server->addQueue("receipts"));
    setInt(kPrintTypeKey, 1);
    // The length is spelled out for the control bytes: 2 for the opening sequence, 7 letters, a
    // line feed and 3 for the closing sequence make 13. The queue must get them unaltered.
    const QByteArray bytes("\x1B\x40receipt\n\x1D\x56\x01", 13);
    const Printer printer{.url = "no-such-destination", .name = "receipts", .description = {}};
    pavu_test::await(ThermalPrinter(printer.name, printer.url).print(QByteArray("%PDF"), printer, bytes));
    const auto received = server->waitForJobs("receipts", 1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], bytes);
    EXPECT_EQ(deskToastText(), QString());
    // lp's own complaint about the url is in the log
    const QStringList errors = errorLines();
    // Exactly one complaint: the run with the url fails, the run with the name succeeds, and the
    // attempts end there without a toast.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("lp: ")) << errors[0].toStdString();
}

TEST_F(DesktopReceiptPrintingTest, NoSuchQueueAndNoDefaultTriesEachDestinationThenToasts) {
    ASSERT_TRUE(server->addQueue("receipts"));
    // The name is trimmed to "ghost" first. Then `lp` is tried with "ghost-url", with "ghost" and
    // without a destination, and the last fails too because this scheduler has no default.
    pavu_test::await(ThermalPrinter(" ghost ", "ghost-url").printRawLp(QByteArray("\x1B\x40", 2)));
    const QStringList errors = errorLines();
    // three lp runs, each with its own complaint, then the last failure
    ASSERT_EQ(errors.size(), 4) << errors.join(" | ").toStdString();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(errors[i].contains("lp: ")) << errors[i].toStdString();
    EXPECT_EQ(errors[3], "lp -o raw failed");
    EXPECT_EQ(deskToastText(), "Unable to start printing document");
    // The one existing queue gets nothing: raw printing does not fall back to a printer that was
    // not named.
    EXPECT_TRUE(server->jobs("receipts").empty());
}

TEST_F(DesktopReceiptPrintingTest, AnA4PrintToAMissingQueueLeavesLpsComplaintInTheLog) {
    setInt(kPrintTypeKey, 2);
    const Printer ghost{.url = "ghost", .name = "ghost", .description = {}};
    pavu_test::await(
        ThermalPrinter(ghost.name, ghost.url).print(QByteArray("%PDF-1.4"), ghost, QByteArray("raw")));
    const QStringList errors = errorLines();
    // A single line, so the PDF is tried once and does not go through the chain of destinations
    // that raw bytes do.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("lp: ")) << errors[0].toStdString();
}

TEST(ThermalPrinterLpArgumentsTest, UrlThenNameThenTheDefaultDestination) {
    struct Case {
        const char* name;
        QString printerName;
        QString printerUrl;
        QList<QStringList> arguments;
    };
    // The most specific destination comes first and the default one closes each list. A text that
    // is blank after trimming gives no attempt of its own, so "  " as url leaves two attempts and
    // two empty texts leave one.
    const Case cases[] = {
        {"both",
         "Receipts",
         "receipts-url",
         {{"-d", "receipts-url", "-o", "raw"}, {"-d", "Receipts", "-o", "raw"}, {"-o", "raw"}}},
        {"trimmed",
         "  Receipts ",
         " url\t",
         {{"-d", "url", "-o", "raw"}, {"-d", "Receipts", "-o", "raw"}, {"-o", "raw"}}},
        {"no url", "Receipts", "  ", {{"-d", "Receipts", "-o", "raw"}, {"-o", "raw"}}},
        {"nothing", "", "", {{"-o", "raw"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThermalPrinter::lpArguments(c.printerName, c.printerUrl), c.arguments);
    }
}

TEST_F(DesktopReceiptPrintingTest, TheSavedPrinterIsFoundAmongTheRealQueues) {
    ASSERT_TRUE(server->addQueue("receipts", "Counter receipt printer"));
    ASSERT_TRUE(server->addQueue("office"));
    const auto printers = PrintingPlatform::listPrinters();
    ASSERT_EQ(printers.size(), 2);
    // For CUPS queues the url is simply the queue's name, which is what `lp -d` takes.
    for (const auto& p : printers) EXPECT_EQ(p.url, p.name);
    // Looked up by name, so the test does not depend on the order in which the queues are listed.
    const auto receipts =
        std::find_if(printers.begin(), printers.end(), [](const Printer& p) { return p.name == "receipts"; });
    ASSERT_NE(receipts, printers.end());
    EXPECT_EQ(receipts->description, "Counter receipt printer");

    struct Case {
        const char* name;
        std::optional<QString> url;
        std::optional<QString> savedName;
        std::optional<QString> found;
    };
    // With two queues the saved url is tried first, then the saved name; a stale url does not stop
    // a good name from being found. If neither matches, the result is empty, since there is no
    // telling which of the two is meant.
    const Case twoQueues[] = {
        {"saved url", "office", std::nullopt, "office"},
        {"saved url before name", "office", "receipts", "office"},
        {"saved name", std::nullopt, "office", "office"},
        {"stale url, good name", "gone", "receipts", "receipts"},
        {"empty texts are unsaved", "", "", std::nullopt},
        {"nothing saved, two queues", std::nullopt, std::nullopt, std::nullopt},
        {"stale url and name", "gone", "gone too", std::nullopt},
    };
    for (const auto& c : twoQueues) {
        SCOPED_TRACE(c.name);
        setText(kDesktopPrinterUrlKey, c.url);
        setText(kDesktopPrinterNameKey, c.savedName);
        const auto printer = pavu_test::await(loadSavedDesktopPrinter());
        EXPECT_EQ(printer ? std::optional<QString>(printer->name) : std::nullopt, c.found);
    }

    // With a single queue left, the same unsaved or stale settings resolve to it instead of to
    // nothing.
    server->removeAllQueues();
    ASSERT_TRUE(server->addQueue("receipts"));
    const Case oneQueue[] = {
        {"nothing saved, one queue", std::nullopt, std::nullopt, "receipts"},
        {"empty texts, one queue", "", "", "receipts"},
        {"a gone printer falls back to the only one", "gone", "gone too", "receipts"},
    };
    for (const auto& c : oneQueue) {
        SCOPED_TRACE(c.name);
        setText(kDesktopPrinterUrlKey, c.url);
        setText(kDesktopPrinterNameKey, c.savedName);
        const auto printer = pavu_test::await(loadSavedDesktopPrinter());
        EXPECT_EQ(printer ? std::optional<QString>(printer->name) : std::nullopt, c.found);
    }
    // Finding no match is an ordinary outcome, so none of the ten cases above may log an error.
    EXPECT_EQ(errorLines(), QStringList());

    // without the settings store: nothing, and the reason in the log
    core_module::DI::unregister<zq_storage_kit::KVStorageService>();
    // The missing store is caught inside the function: the caller gets an empty result, and only
    // the log tells this apart from having no saved printer.
    EXPECT_FALSE(pavu_test::await(loadSavedDesktopPrinter()));
    ASSERT_EQ(errorLines().size(), 1);
    EXPECT_TRUE(errorLines()[0].startsWith("解析已选打印机失败: "));
}

class SelectPrinterTest : public DesktopReceiptPrintingTest {
protected:
    void SetUp() override {
        DesktopReceiptPrintingTest::SetUp();
        // A skip in the base SetUp returns only from that function, so control comes back here and
        // the rest has to be left out explicitly.
        if (!server) return;
        window.resize(800, 600);
        window.show();
        root->setHost(&window);
        // The home route is pushed next, so a stack of size 1 means that no dialog is open; the
        // tests below use this to see that the list has closed.
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }

    PrinterListDialog* openDialog() {
        PrinterListDialog* dialog = nullptr;
        // The dialog appears only once the event loop has run, so the search is repeated while
        // spinning. On a timeout the result is null, which callers assert on.
        testing::spinUntil([&] { return (dialog = window.findChild<PrinterListDialog*>()) != nullptr; });
        return dialog;
    }

    // Declared before the router and the navigator, so the fixture releases those before the
    // window that hosts them is destroyed.
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

TEST_F(SelectPrinterTest, TheChosenPrinterIsReturnedAndSaved) {
    ASSERT_TRUE(server->addQueue("receipts"));
    ASSERT_TRUE(server->addQueue("office"));
    core_module::ToastUtils::showLoading();
    auto task = PrinterListDialog::selectPrinter();
    // Checked straight after the call, with no event loop run between: the loading overlay has to
    // be gone before the task first suspends, or it could cover the list.
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    auto* dialog = openDialog();
    ASSERT_TRUE(dialog);
    auto* panel = dialog->panel();
    // The printers are loaded after the dialog opens; until then the panel has no rows to tap.
    ASSERT_TRUE(testing::spinUntil([&] { return !panel->isLoading(); }));
    ASSERT_EQ(panel->printers().size(), 2);
    EXPECT_FALSE(panel->selected());  // nothing stored, two printers: nothing preselected
    const auto office = std::find_if(panel->printers().begin(), panel->printers().end(),
                                     [](const Printer& p) { return p.name == "office"; });
    ASSERT_NE(office, panel->printers().end());
    // tapRow takes a position, so the index is worked out from the iterator instead of assuming a
    // listing order.
    panel->tapRow(int(office - panel->printers().begin()));
    panel->confirm();
    // Awaited only now, because the task ends with the user's choice; awaiting it before confirm()
    // would wait for a tap that could not come.
    const auto chosen = pavu_test::await(std::move(task));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, "office");
    // Both keys are written, so loadSavedDesktopPrinter can find the printer again by either.
    EXPECT_EQ(pavu_test::await(storage->get<QString>(kDesktopPrinterUrlKey)), "office");
    EXPECT_EQ(pavu_test::await(storage->get<QString>(kDesktopPrinterNameKey)), "office");
    EXPECT_EQ(root->stack().size(), 1u);
}

TEST_F(SelectPrinterTest, ClosingTheListReturnsNothingAndSavesNothing) {
    ASSERT_TRUE(server->addQueue("receipts"));
    auto task = PrinterListDialog::selectPrinter();
    auto* dialog = openDialog();
    ASSERT_TRUE(dialog);
    auto* header = dialog->findChild<core_module::CommonDialogHeader*>();
    ASSERT_TRUE(header);
    // where a user clicks: on the widget under the button's centre
    QWidget* close = header->closeButton();
    ASSERT_TRUE(close);
    // Until the layout has run, the button's rectangle is empty and its centre would be no place
    // to click.
    ASSERT_TRUE(testing::spinUntil([&] { return close->isVisible() && !close->rect().isEmpty(); }));
    const QPoint centre = close->rect().center();
    // childAt gives null when no child covers the centre; the button itself then takes the click.
    // The point is mapped into the target's own coordinates, as mouseClick expects.
    QWidget* target = close->childAt(centre) ? close->childAt(centre) : close;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(close, centre));
    ASSERT_TRUE(
        testing::spinUntil([&] { return root->stack().size() == 1u; }));  // closed; the task has its answer
    // Empty even though the only queue is the one loadSavedDesktopPrinter would fall back to:
    // closing the list counts as choosing nothing.
    EXPECT_FALSE(pavu_test::await(std::move(task)));
    EXPECT_FALSE(pavu_test::await(storage->get<QString>(kDesktopPrinterUrlKey)));
    EXPECT_FALSE(pavu_test::await(storage->get<QString>(kDesktopPrinterNameKey)));
}

TEST_F(SelectPrinterTest, WithoutANavigatorTheFailureIsLoggedAndNothingReturned) {
    // Undoes the registration made in SetUp, leaving the window and the router in place, so the
    // navigator is the only thing missing.
    core_module::DI::unregister<core_module::AppNavigator>();
    // The task must finish by itself here, since no dialog opens that could end it.
    EXPECT_FALSE(pavu_test::await(PrinterListDialog::selectPrinter()));
    ASSERT_EQ(errorLines().size(), 1);
    EXPECT_TRUE(errorLines()[0].startsWith("弹出打印机选择失败: "));
}

}  // namespace
}  // namespace pos_module
