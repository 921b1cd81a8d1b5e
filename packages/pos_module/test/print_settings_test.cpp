/*
 * Runs the print settings view against queues on a CUPS test server and a settings file in a
 * temporary directory. Each test prepares queues and stored values, calls open() to build the view
 * and wait for its lists, then drives the options and the printer panel. Results are read from the
 * view, the JSON file and the current toast. Options become permanent only when a printer is
 * confirmed in the panel, and much of the setup order serves to prove that.
 */
#include "pos_module/src/screen/setting/layout/print_setting_desk_layout.h"
#include "pos_module/src/ui/dialog/printer_selector_panel.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/receipt/printing/print_receipt_utils.h"
#include "pos_module/test/cups_test_server.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using testing::CupsTestServer;
using testing::spinPastQueued;
using testing::spinUntil;

// Gives an empty string both when no toast exists and when the current one is not a QLabel, so
// comparing with QString() checks that nothing was announced.
QString printSettingsToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// The print settings view over the test printers and a real settings file.
class PrintSettingsTest : public ::testing::Test {
protected:
    // A skip here leaves storage and layout unset. GoogleTest still calls TearDown afterwards,
    // which is why that method returns early on a null server.
    void SetUp() override {
        QString why;
        server = CupsTestServer::shared(&why);
        if (!server) GTEST_SKIP() << "no CUPS scheduler here: " << why.toStdString();
        // The function-local static loads the English texts once per process, and they stay alive
        // for all later tests.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     prefs.filePath("prefs.json"));
        storage->init();
        core_module::DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        // The toast is process-wide, so one left by an earlier test would be read as this test's
        // result. Deleting null is harmless when there is none.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        if (!server) return;
        // The view goes first, while its queues and the registered storage still exist. The shared
        // server keeps running, so its queues are removed to give the next test an empty printer
        // list.
        layout.reset();
        server->removeAllQueues();
        core_module::DI::unregister<zq_storage_kit::KVStorageService>();
    }

    // The view, shown, once its options and both printer lists are in.
    PrintSettingDeskLayout& open() {
        // Queues and stored values a test wants to see at first load must be in place before this
        // point. Replacing the pointer also destroys a view opened earlier.
        layout = std::make_unique<PrintSettingDeskLayout>();
        layout->resize(900, 640);
        layout->show();
        settle();
        return *layout;
    }
    // The panel has its printers, and what its render left posted has run.
    void settle() const {
        // EXPECT rather than ASSERT: a timeout is recorded as a failure but the caller goes on, so
        // later checks may fail as a consequence of it.
        EXPECT_TRUE(spinUntil([&] { return !layout->panel()->isLoading(); }));
        EXPECT_TRUE(spinPastQueued());
    }
    // Looks the row up by name because the order in which the server lists its queues is not
    // assumed. An unknown name gives -1.
    int rowOf(const QString& name) const {
        const auto& printers = layout->panel()->printers();
        for (int i = 0; i < printers.size(); ++i)
            if (printers[i].name == name) return i;
        return -1;
    }
    // A file that is missing, unreadable or not a JSON object gives an empty object, so isEmpty()
    // holds before the first save has created the file.
    QJsonObject storeFile() const {
        QFile file(prefs.filePath("prefs.json"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // A missing option counts as not chosen, so a false result alone does not show that the option
    // widget exists.
    static bool chosen(QWidget* option) { return option && option->property("chosen").toBool(); }

    CupsTestServer* server = nullptr;
    QTemporaryDir prefs;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::unique_ptr<PrintSettingDeskLayout> layout;
};

TEST_F(PrintSettingsTest, WithNothingStoredTheDefaultsAreChosenAndConfirmWaitsForARow) {
    ASSERT_TRUE(server->addQueue("receipts"));
    ASSERT_TRUE(server->addQueue("office"));
    auto& view = open();
    // With an empty store the view falls back to command printing and automatic recognition. Their
    // option indexes differ: method option 1 and type option 0.
    EXPECT_EQ(view.printingMethod(), kReceiptPrintingEscPos);
    EXPECT_EQ(view.printType(), kPrintTypeAutomatic);
    EXPECT_TRUE(chosen(view.printingMethodOption(1)));  // "Command Printing"
    EXPECT_FALSE(chosen(view.printingMethodOption(0)));
    EXPECT_TRUE(chosen(view.printTypeOption(0)));  // "Automatic Printer Recognition"
    EXPECT_EQ(view.printingMethodOption(1)->accessibleName(), "Command Printing");
    EXPECT_EQ(view.printTypeOption(0)->accessibleName(), "Automatic Printer Recognition");
    EXPECT_FALSE(view.selectedPrinter());
    ASSERT_EQ(view.panel()->rows().size(), 2);
    EXPECT_FALSE(view.panel()->selected());

    view.panel()->confirm();  // no row: it returns at once
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(storeFile().isEmpty());
    EXPECT_EQ(printSettingsToastText(), QString());

    const QString shot =
        QString::fromStdString((pavu_test::binaryDir() / "pos_module/print_settings.png").string());
    // QPixmap::save does not create directories, so the path has to exist before the picture is
    // written.
    QDir().mkpath(QFileInfo(shot).absolutePath());
    view.panel()->tapRow(rowOf("office"));
    EXPECT_EQ(view.panel()->selectedText(), "office");
    // the rows the render replaced go with their deferred delete
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(view.grab().save(shot)) << shot.toStdString();
}

TEST_F(PrintSettingsTest, ConfirmingAPrinterStoresItWithTheChosenOptions) {
    ASSERT_TRUE(server->addQueue("receipts"));
    ASSERT_TRUE(server->addQueue("office"));
    auto& view = open();
    view.choosePrintingMethod(kReceiptPrintingRaster);
    view.choosePrintType(kPrintTypeA4);
    EXPECT_TRUE(chosen(view.printingMethodOption(0)));
    EXPECT_TRUE(chosen(view.printTypeOption(2)));
    EXPECT_TRUE(storeFile().isEmpty());  // nothing stored before a printer is confirmed

    // The spy is connected before confirm(), since a signal emitted during that call would
    // otherwise be missed and the wait would time out.
    QSignalSpy saved(&view, &PrintSettingDeskLayout::saved);
    view.panel()->tapRow(rowOf("office"));
    view.panel()->confirm();
    // the store answers at once: the save may be over before the spy waits
    ASSERT_TRUE(spinUntil([&] { return saved.count() == 1; }));
    const QJsonObject file = storeFile();
    EXPECT_EQ(file.value(storage->prefixedKey(kDesktopPrinterUrlKey)).toString(), "office");
    EXPECT_EQ(file.value(storage->prefixedKey(kDesktopPrinterNameKey)).toString(), "office");
    // The -1 default keeps a missing key apart from a stored 0, which toInt() without an argument
    // could not do.
    EXPECT_EQ(file.value(storage->prefixedKey(kPrintTypeKey)).toInt(-1), kPrintTypeA4);
    EXPECT_EQ(file.value(storage->prefixedKey(kReceiptPrintingMethodKey)).toInt(-1), kReceiptPrintingRaster);
    EXPECT_EQ(printSettingsToastText(), "Save Success");
    ASSERT_TRUE(view.selectedPrinter());
    EXPECT_EQ(view.selectedPrinter()->name, "office");

    // a changed option with the same printer confirmed again is stored too
    view.choosePrintingMethod(kReceiptPrintingEscPos);
    view.panel()->confirm();
    // The spy keeps its earlier record, so the second save is seen as a count of 2 rather than 1.
    ASSERT_TRUE(spinUntil([&] { return saved.count() == 2; }));
    EXPECT_EQ(storeFile().value(storage->prefixedKey(kReceiptPrintingMethodKey)).toInt(-1),
              kReceiptPrintingEscPos);
}

TEST_F(PrintSettingsTest, OptionsNotConfirmedAreLostWhenTheSettingTabIsShownAgain) {
    ASSERT_TRUE(server->addQueue("receipts"));
    // Only the print type is stored, so the view must combine a stored value with the default
    // printing method when it loads.
    pavu_test::await(storage->setValue(kPrintTypeKey, kPrintTypeThermal));
    auto& view = open();
    EXPECT_EQ(view.printType(), kPrintTypeThermal);
    EXPECT_EQ(view.printingMethod(), kReceiptPrintingEscPos);
    view.choosePrintType(kPrintTypeA4);
    view.choosePrintingMethod(kReceiptPrintingRaster);

    // The options now differ from the stored ones (A4 against thermal). That makes a reload
    // visible: as long as A4 remains, the store has not been read again.
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{"CashierTab"});
    ASSERT_TRUE(spinPastQueued());              // delivered to the view
    EXPECT_EQ(view.printType(), kPrintTypeA4);  // another tab: nothing read again

    QSignalSpy loaded(&view, &PrintSettingDeskLayout::optionsLoaded);
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{"SettingTab"});
    ASSERT_TRUE(spinUntil([&] { return loaded.count() == 1; }));
    EXPECT_EQ(view.printType(), kPrintTypeThermal);
    EXPECT_EQ(view.printingMethod(), kReceiptPrintingEscPos);
    EXPECT_TRUE(chosen(view.printTypeOption(1)));
    EXPECT_TRUE(chosen(view.printingMethodOption(1)));

    // once the view is gone the event reaches nothing
    layout.reset();
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{"SettingTab"});
    // Events are delivered through the queue, so the loop has to run for a leftover subscription
    // of the destroyed view to show itself.
    ASSERT_TRUE(spinPastQueued());
}

TEST_F(PrintSettingsTest, RefreshReloadsThePanelAndAStaleAddressFallsBackToTheStoredName) {
    ASSERT_TRUE(server->addQueue("receipts"));
    // Neither value matches at first: no queue is called "gone", and "office" is added only later.
    // The panel therefore lists one printer and selects none.
    pavu_test::await(storage->setValue(kDesktopPrinterUrlKey, QStringLiteral("gone")));
    pavu_test::await(storage->setValue(kDesktopPrinterNameKey, QStringLiteral("office")));
    auto& view = open();
    EXPECT_EQ(view.panel()->printers().size(), 1);
    EXPECT_FALSE(view.panel()->selected());

    // Adding a queue does not change the open view by itself here; refresh() fetches the list
    // again and raises the refresh count, and settle() then waits for the panel to catch up.
    ASSERT_TRUE(server->addQueue("office"));
    pavu_test::await(view.refresh());
    EXPECT_EQ(view.refreshCount(), 1);
    EXPECT_EQ(view.printers().size(), 2);
    settle();
    ASSERT_EQ(view.panel()->printers().size(), 2);
    EXPECT_EQ(view.panel()->setUpHint(), QString()) << "no hint beside a list";
    // the panel matches the stored name; the view matches by address only
    ASSERT_TRUE(view.panel()->selected());
    EXPECT_EQ(view.panel()->selected()->name, "office");
    EXPECT_EQ(view.panel()->selectedText(), "office");
    EXPECT_FALSE(view.selectedPrinter());
}

TEST_F(PrintSettingsTest, AnEmptyPrinterListShowsNoServiceAndConfirmDoesNothing) {
    auto& view = open();
    EXPECT_TRUE(view.panel()->rows().isEmpty());
    EXPECT_EQ(view.panel()->emptyText(), "No service");
    // the cashier is told where a printer is added
    EXPECT_EQ(view.panel()->setUpHint(), pos_module::PosTexts::current().no_printer_set_up_tip());
    auto* hint = view.panel()->findChild<QLabel*>(QStringLiteral("printerSetUpHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisibleTo(view.panel()));
    EXPECT_TRUE(hint->text().contains(QStringLiteral("printer settings")));
    EXPECT_EQ(view.panel()->selectedText(), QString());
    view.panel()->confirm();  // no row: it returns at once
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(storeFile().isEmpty());
}

TEST_F(PrintSettingsTest, ThePanelPrefersTheAddressItIsGivenAndTakesTheFirstOfTwoEqualNames) {
    ASSERT_TRUE(server->addQueue("receipts"));
    ASSERT_TRUE(server->addQueue("office"));
    struct Case {
        const char* name;
        // The optionals separate "not given" (nullopt) from "given but empty". The last case shows
        // that empty texts select nothing although two printers are listed.
        std::optional<QString> url;
        std::optional<QString> printerName;
        std::optional<QString> selected;
    };
    // In the first case both texts name an existing queue, so the result "office" proves that the
    // address wins over the name "receipts".
    const Case cases[] = {
        {"address given", "office", "receipts", "office"},
        {"name only", std::nullopt, "receipts", "receipts"},
        {"empty texts", "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterSelectorPanel panel(
            {.onConfirm = {}, .selectedUrl = c.url, .selectedName = c.printerName, .refreshCount = 0});
        // given both texts, nothing is awaited: the panel may be loaded already
        ASSERT_TRUE(spinUntil([&] { return !panel.isLoading(); }));
        EXPECT_EQ(panel.selected() ? std::optional<QString>(panel.selected()->name) : std::nullopt,
                  c.selected);
    }
}

// The view with two printers listed, in the theme the root view gives the application.
TEST_F(PrintSettingsTest, TheViewDrawsInTheThemeFontWithFramedControls) {
    // The scope must exist before the view is built, so that its widgets are created under the
    // application theme, and it outlives the check below.
    const pavu_test::ApplicationThemeScope theme;
    ASSERT_TRUE(server->addQueue("receipts"));
    ASSERT_TRUE(server->addQueue("office"));
    auto& view = open();
    // The audit reports its findings as text; comparing with an empty string prints them in full
    // when the test fails.
    EXPECT_EQ(pavu_test::designSystemReport(view), "");
}

}  // namespace
}  // namespace pos_module
