/*
 * Drives the receipt printing flow and the Bluetooth device sheet through a shown window, an
 * in-memory print kit and a settings store in a temporary directory. A test prepares the kit and
 * the remembered address, starts a coroutine that reports into a local result, spins the event
 * loop until that result is complete, and then checks kit calls, toast, loading overlay and stored
 * address. The kit, store and navigator are reached through global registrations, so the fixture
 * installs them before a test and takes them back after it. A test that swaps the kit has to
 * install the new one before it starts a flow.
 */
#include "pos_module/src/ui/dialog/pavu_bluetooth_device_bottom_sheet.h"
#include "pos_module/src/ui/dialog/print_receipt_mobile_utils.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "core_module/src/ui/file_picker/picker/runtime_permissions.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/event_wait.h"
#include "zq_print_kit/src/zq_print_kit_platform.h"
#include "zq_storage_kit/src/kv_storage_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace pos_module {
namespace {

using engine::EncodableMap;
using engine::EncodableValue;
using Platform = PrintReceiptMobileUtils::Platform;
using zq_print_kit::BluetoothDevice;
using zq_print_kit::InMemoryZqPrintKitPlatform;

// A null name leaves the "name" key out of the map instead of storing an empty text, which is how
// the sheet test makes an unnamed device.
EncodableValue scanEvent(const char* name, const char* address) {
    EncodableMap map{{EncodableValue("address"), EncodableValue(address)}};
    if (name) map[EncodableValue("name")] = EncodableValue(name);
    return EncodableValue(std::move(map));
}

// The cast gives null both when there is no toast and when the toast is not a QLabel, so either
// case reads as a null QString. Qt compares that equal to an empty one, so a table row that
// expects no toast can leave its text as {}.
QString bluetoothToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// Answers every request with one status and keeps what was asked.
class ScriptedPermissions : public core_module::RuntimePermissions {
public:
    explicit ScriptedPermissions(core_module::PermissionStatus status) : status_(status) {}
    // Finishes without suspending, so the flow has its answer as soon as it awaits. The list is
    // overwritten rather than appended to, so `asked` holds the latest request in the order it was
    // made.
    QCoro::Task<std::map<QString, core_module::PermissionStatus>> request(QStringList permissions) override {
        asked = permissions;
        std::map<QString, core_module::PermissionStatus> answers;
        for (const auto& p : permissions) answers[p] = status_;
        co_return answers;
    }
    void openAppSettings() override {}
    QStringList asked;

private:
    core_module::PermissionStatus status_;
};

// The coroutines write here through a raw pointer, so a FlowRun must stay in scope until `done` is
// true. The tests spin on that flag before they read the other fields.
struct FlowRun {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::string> log;       // "dialog <address>", "closed", "onPrint"
    std::vector<bool> overlayAtDialog;  // the loading overlay while the dialog opened
};

// The receipt dialog's stand-in: records the hand-over, closes on the next turn.
QCoro::Task<void> recordingReceiptDialog(FlowRun* run, TempCommonDialog::Params params) {
    // A missing address is logged as "dialog " with nothing after it, so it shows up as a mismatch
    // in the log instead of throwing inside the flow.
    run->log.push_back("dialog " + params.printerAddress.value_or(QString()).toStdString());
    run->overlayAtDialog.push_back(core_module::ToastUtils::isLoadingShown());
    // The zero timer suspends this dialog until the event loop has run. "closed" can then come
    // before "onPrint" only if printReceipt waits for the dialog; a flow that carried on at once
    // would log the two the other way round.
    QTimer turn;
    turn.setSingleShot(true);
    turn.start(0);
    co_await turn;
    run->log.push_back("closed");
}

// An exception is kept in `error` rather than leaving the coroutine, and `done` is set last on
// both paths, so whoever sees `done` can read a settled result. The options are taken by value
// because the coroutine may still need them after the caller's temporary is gone.
QCoro::Task<void> runBluetoothPrint(FlowRun* run, PrintReceiptMobileUtils::Options options) {
    try {
        co_await PrintReceiptMobileUtils::printReceipt(
            ReceiptOutputParams{}, [run] { run->log.push_back("onPrint"); }, std::move(options));
    } catch (...) {
        run->error = std::current_exception();
    }
    run->done = true;
}

// A shown window with the root navigator, the settings store and the in-memory print kit.
class BluetoothPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function static, so the texts are loaded once for the whole run and not again for each
        // test.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // The file sits in this fixture's own directory, and gtest builds a new fixture for each
        // test, so an address remembered in one test is not found by the next.
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     prefs.filePath("prefs.json"));
        storage->init();
        core_module::DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        window.resize(420, 800);
        window.show();
        QApplication::setActiveWindow(&window);  // the Tip dialog opens over the active window
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        zq_print_kit::ZqPrintKitPlatform::setInstance(kit);
        // A toast left over from an earlier test would otherwise be read as this test's message.
        // Deleting null is harmless when there is none.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        core_module::ToastUtils::dismissLoading();
        zq_print_kit::ZqPrintKitPlatform::setInstance(nullptr);
        // SetUp does not register this one; the permission test does. A failed ASSERT there
        // returns before its own unregister, and this line keeps its scripted answers from
        // reaching later tests.
        core_module::DI::unregister<core_module::RuntimePermissions>();
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_storage_kit::KVStorageService>();
    }

    // The returned lambda keeps `run`, so the FlowRun must outlive the options and the flow
    // started with them. The clock is left empty here; the timeout test puts its own in.
    PrintReceiptMobileUtils::Options options(FlowRun* run, Platform platform) {
        return {
            .platform = platform,
            .openReceiptDialog = [run](TempCommonDialog::Params p) { return recordingReceiptDialog(run, p); },
            .now = {}};
    }

    PavuBluetoothDeviceBottomSheet* sheet() {
        // A widget closed with deleteLater stays in the object tree until its deferred delete is
        // handled. Handling those events first means a closed sheet is no longer found, which is
        // what makes waiting for `sheet() == nullptr` work. The call can therefore destroy
        // widgets, so pointers into a closing sheet must not be kept across it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.findChild<PavuBluetoothDeviceBottomSheet*>();
    }
    std::optional<QString> saved() {
        return QCoro::waitFor(storage->get<QString>(PrintReceiptMobileUtils::kLastPrintAddressKey));
    }
    bool called(const std::string& method) const {
        // Kept in a local so that begin and end belong to the same container. The search ignores
        // order and count; tests that need those compare the whole list.
        const auto methods = kit->methods();
        return std::find(methods.begin(), methods.end(), method) != methods.end();
    }

    // Declared before the store, so it is destroyed after the fixture's own reference to the
    // store, whose file lives in this directory.
    QTemporaryDir prefs;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<InMemoryZqPrintKitPlatform> kit = std::make_shared<InMemoryZqPrintKitPlatform>();
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

// Tells printer cards from the sheet's other tap targets by their accessible description, which
// carries the printer's address. The tests pick cards by index, so they rely on the order
// findChildren returns matching the order in which the printers were found.
std::vector<zu_devora_zar::SingleGestureDetector*> deviceCards(QWidget* sheet) {
    std::vector<zu_devora_zar::SingleGestureDetector*> cards;
    for (auto* tap : sheet->findChildren<zu_devora_zar::SingleGestureDetector*>())
        if (!tap->accessibleDescription().isEmpty()) cards.push_back(tap);
    return cards;
}

// Each row is one full run of the flow against a new kit: the first fields set the scene, those
// after "expected" say what must be seen.
TEST_F(BluetoothPrintingTest, ThePrinterIsFoundConnectedAndRememberedAsEachCaseNeeds) {
    enum class Sheet { none, pickSecond, dismiss };
    struct Case {
        const char* name;
        Platform platform;
        const char* saved;
        bool enabled;
        // Also true in the rows with Bluetooth off. They show that the adapter is checked first:
        // even a printer that is already connected gets no receipt dialog then.
        bool savedConnected;
        Sheet sheet;
        // Used for both printers. An empty value is a connect that came back with no answer, and
        // it has to end as false does: the refusal toast, no dialog, and the remembered address
        // kept.
        EncodableValue connectAnswer;
        // expected
        bool connects;
        const char* dialog;  // the address the receipt dialog got; none: not opened
        const char* stored;
        QString toast;
        bool turnsOn;
    };
    const QString refused = QStringLiteral("Unable to open the printer");
    const QString checkBluetooth = QStringLiteral("Please check whether Bluetooth is turned on");
    // Two rows traced: in "saved but unknown" AA:09 is not among the known AA:01 and AA:02, so the
    // sheet opens, the second card is tapped, and AA:02 is connected, handed to the dialog and
    // stored in place of AA:09. In "sheet dismissed" the start is the same, but nothing is picked,
    // so there is no connect and AA:09 stays stored.
    const Case cases[] = {
        {"saved and connected",
         Platform::android,
         "AA:01",
         true,
         true,
         Sheet::none,
         EncodableValue(true),
         false,
         "AA:01",
         "AA:01",
         {},
         false},
        {"saved, known, not connected",
         Platform::iOS,
         "AA:01",
         true,
         false,
         Sheet::none,
         EncodableValue(true),
         true,
         "AA:01",
         "AA:01",
         {},
         false},
        {"saved but unknown",
         Platform::android,
         "AA:09",
         true,
         false,
         Sheet::pickSecond,
         EncodableValue(true),
         true,
         "AA:02",
         "AA:02",
         {},
         false},
        {"nothing saved",
         Platform::iOS,
         nullptr,
         true,
         false,
         Sheet::pickSecond,
         EncodableValue(true),
         true,
         "AA:02",
         "AA:02",
         {},
         false},
        {"sheet dismissed",
         Platform::android,
         "AA:09",
         true,
         false,
         Sheet::dismiss,
         EncodableValue(true),
         false,
         nullptr,
         "AA:09",
         {},
         false},
        {"connection refused", Platform::android, "AA:01", true, false, Sheet::none, EncodableValue(false),
         true, nullptr, "AA:01", refused, false},
        {"connect unanswered", Platform::iOS, "AA:01", true, false, Sheet::none, EncodableValue(), true,
         nullptr, "AA:01", refused, false},
        {"iOS with Bluetooth off", Platform::iOS, "AA:01", false, true, Sheet::none, EncodableValue(true),
         false, nullptr, "AA:01", checkBluetooth, false},
        {"Android with Bluetooth off",
         Platform::android,
         "AA:01",
         false,
         true,
         Sheet::none,
         EncodableValue(true),
         false,
         nullptr,
         "AA:01",
         {},
         true},
        // a narrow desktop window: an adapter that is off is asked to start, and the page says why
        // nothing prints
        {"desktop with Bluetooth off or no adapter", Platform::desktop, "AA:01", false, true, Sheet::none,
         EncodableValue(true), false, nullptr, "AA:01", checkBluetooth, true},
        {"desktop, saved, known, not connected",
         Platform::desktop,
         "AA:01",
         true,
         false,
         Sheet::none,
         EncodableValue(true),
         true,
         "AA:01",
         "AA:01",
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new kit per row starts with no recorded calls and no connected printers, so called()
        // cannot find something an earlier row did. It has to be installed again, since the flow
        // goes through the platform instance and not through this member.
        kit = std::make_shared<InMemoryZqPrintKitPlatform>();
        zq_print_kit::ZqPrintKitPlatform::setInstance(kit);
        kit->enabled = c.enabled;
        kit->knownDevices = std::vector<BluetoothDevice>{{"Till", "AA:01", 0}, {"Back", "AA:02", 0}};
        if (c.savedConnected) kit->connected.insert(QStringLiteral("AA:01"));
        kit->connectAnswers[QStringLiteral("AA:01")] = c.connectAnswer;
        kit->connectAnswers[QStringLiteral("AA:02")] = c.connectAnswer;
        kit->scanEvents = {scanEvent("Till", "AA:01"), scanEvent("Back", "AA:02")};
        if (c.saved)
            QCoro::waitFor(
                storage->setValue(PrintReceiptMobileUtils::kLastPrintAddressKey, QString(c.saved)));
        else
            QCoro::waitFor(storage->remove(PrintReceiptMobileUtils::kLastPrintAddressKey));
        // Rows can expect the same text: "connect unanswered" follows "connection refused" with
        // the same toast, and would pass on the old one if it were left in place.
        delete core_module::detail::currentToast();

        FlowRun run;
        auto task = runBluetoothPrint(&run, options(&run, c.platform));
        if (c.sheet != Sheet::none) {
            // The sheet opens some turns after the flow starts, so the null check comes first.
            // Waiting for both scan events makes sure that the card at index 1 exists before it is
            // tapped.
            ASSERT_TRUE(pavu_test::spinUntil([&] { return sheet() && sheet()->devices().size() == 2; }));
            EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());  // closed for the sheet
            if (c.sheet == Sheet::pickSecond)
                ASSERT_TRUE(deviceCards(sheet())[1]->tap());
            else
                core_module::RouteHost::pop(sheet());
        }
        ASSERT_TRUE(pavu_test::spinUntil([&] { return run.done; }));
        EXPECT_FALSE(run.error);
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        // No sheet also means no scan: a saved printer that the kit knows is connected without
        // listening for devices.
        if (c.sheet == Sheet::none) {
            EXPECT_FALSE(called("listen"));
        }
        EXPECT_EQ(called("connect"), c.connects);
        EXPECT_EQ(called("turnOn"), c.turnsOn);
        if (c.dialog) {
            EXPECT_EQ(run.log,
                      (std::vector<std::string>{std::string("dialog ") + c.dialog, "closed", "onPrint"}));
            // One entry, and true: the dialog opened once, with the overlay showing. In the rows
            // that went through the sheet, where the overlay was closed, this proves it was put up
            // again before the dialog.
            EXPECT_EQ(run.overlayAtDialog, std::vector<bool>{true});
        } else {
            EXPECT_TRUE(run.log.empty());
        }
        EXPECT_EQ(saved(), c.stored ? std::optional<QString>(c.stored) : std::nullopt);
        EXPECT_EQ(bluetoothToastText(), c.toast);
        // Compares the full call list, so with the adapter off nothing may follow the check except
        // the request to turn on. iOS gives just "bluetoothEnable"; Android and desktop add
        // "turnOn".
        if (!c.enabled) {
            std::vector<std::string> only{"bluetoothEnable"};
            if (c.turnsOn) only.push_back("turnOn");
            EXPECT_EQ(kit->methods(), only);
        }
    }
}

// The scripted adapter readings are used up one at a time, so their number decides how long the
// flow waits. Both halves share the stored address AA:01 but use separate kits and FlowRuns.
TEST_F(BluetoothPrintingTest, AndroidWaitsForTheAdapterAndGivesUpAfterThreeSeconds) {
    // off, then on after one more reading: Bluetooth is switched on once and the print goes ahead
    kit->knownDevices = std::vector<BluetoothDevice>{{"Till", "AA:01", 0}};
    QCoro::waitFor(storage->setValue(PrintReceiptMobileUtils::kLastPrintAddressKey, QStringLiteral("AA:01")));
    kit->adapterStates = {zq_print_kit::ZqPrintKitPlatform::kBluetoothOff, 11, 11,
                          zq_print_kit::ZqPrintKitPlatform::kBluetoothOn};
    FlowRun waited;
    auto first = runBluetoothPrint(&waited, options(&waited, Platform::android));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return waited.done; }));
    EXPECT_FALSE(waited.error);
    EXPECT_EQ(kit->enableBluetoothCalls, 1);
    // An empty queue shows that the flow read on through both 11s to the final "on" and did not go
    // ahead at an earlier reading.
    EXPECT_TRUE(kit->adapterStates.empty());
    EXPECT_EQ(waited.log.front(), "dialog AA:01");

    // never on, on a clock that moves a second per reading: "connect time out", nothing connected
    kit = std::make_shared<InMemoryZqPrintKitPlatform>();
    zq_print_kit::ZqPrintKitPlatform::setInstance(kit);
    kit->knownDevices = std::vector<BluetoothDevice>{{"Till", "AA:01", 0}};
    // Twenty readings are far more than three seconds need at one second per look at the clock, so
    // the flow ends by the time limit and not because the readings ran out.
    kit->adapterStates = std::deque<int>(20, 11);
    FlowRun timedOut;
    auto options2 = options(&timedOut, Platform::android);
    // Shared, because the options are copied into the coroutine and every copy of the lambda must
    // move the same time forward. The first call gives 1000 ms, the next 2000, so the limit is
    // reached without waiting it out in real time.
    auto clock = std::make_shared<std::chrono::milliseconds>(0);
    options2.now = [clock] { return *clock += std::chrono::milliseconds(1000); };
    auto second = runBluetoothPrint(&timedOut, options2);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return timedOut.done; }));
    // Has to be an ASSERT: rethrowing a null exception_ptr is undefined behaviour, so the test
    // must stop here if the flow ended without an error.
    ASSERT_TRUE(timedOut.error);
    try {
        std::rethrow_exception(timedOut.error);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "connect time out");
    }
    EXPECT_EQ(bluetoothToastText(), QStringLiteral("connect time out"));
    EXPECT_FALSE(called("connect"));
    EXPECT_TRUE(timedOut.log.empty());
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

// Covers the two ways to fail before printing. A refusal must stop the flow before the first kit
// call; with permission granted, the kit's own error must come through with its text unchanged.
TEST_F(BluetoothPrintingTest, ARefusedPermissionOrAKitFailureFailsTheFlowWithTheOverlayClosed) {
    struct Case {
        const char* name;
        Platform platform;
        core_module::PermissionStatus status;
        QString kitFailure;
        QStringList asked;
        bool tipDialog;
        bool permissionError;
    };
    // Compared as a list, so the order of the names counts as well as the names themselves.
    const QStringList android{QStringLiteral("bluetoothConnect"), QStringLiteral("locationWhenInUse"),
                              QStringLiteral("bluetoothScan")};
    const Case cases[] = {
        {"refused on Android",
         Platform::android,
         core_module::PermissionStatus::denied,
         {},
         android,
         false,
         true},
        {"refused for good on iOS",
         Platform::iOS,
         core_module::PermissionStatus::permanentlyDenied,
         {},
         {QStringLiteral("bluetooth")},
         true,
         true},
        {"granted, no kit", Platform::android, core_module::PermissionStatus::granted,
         QStringLiteral("No print kit on this device"), android, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto permissions = std::make_shared<ScriptedPermissions>(c.status);
        core_module::DI::registerSingleton<core_module::RuntimePermissions>(permissions);
        // The same kit serves all the rows here, so its calls are cleared; otherwise the check
        // that a refusal reaches no kit method would depend on the order of the rows.
        kit->calls.clear();
        kit->failure = c.kitFailure;
        FlowRun run;
        auto task = runBluetoothPrint(&run, options(&run, c.platform));
        ASSERT_TRUE(pavu_test::spinUntil([&] { return run.done; }));
        EXPECT_EQ(permissions->asked, c.asked);
        ASSERT_TRUE(run.error);
        bool permissionError = false;
        // The permission handler stands first so that a refusal is recognised as such even if its
        // type also derives from runtime_error. An exception of another kind leaves the test body,
        // which gtest reports as a failure.
        try {
            std::rethrow_exception(run.error);
        } catch (const core_module::PermissionDeniedException&) {
            permissionError = true;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.kitFailure);
        }
        EXPECT_EQ(permissionError, c.permissionError);
        if (c.permissionError) {
            EXPECT_TRUE(kit->calls.empty());
        }
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        const QString tip =
            QStringLiteral("This permission is required, otherwise this function cannot be used normally.");
        // The dialog is recognised by its exact English text somewhere under the window, so a
        // change of wording must be made here too. Only the permanent refusal is expected to show
        // it.
        bool tipShown = false;
        for (auto* text : window.findChildren<core_module::TextView*>())
            tipShown = tipShown || text->text() == tip;
        EXPECT_EQ(tipShown, c.tipDialog);
        // Deleted at once rather than later: the tip from "refused for good on iOS" would still be
        // found in the next row, "granted, no kit", which expects none.
        qDeleteAll(window.findChildren<core_module::DialogRoute*>());
        core_module::DI::unregister<core_module::RuntimePermissions>();
    }
}

// The outer optional says whether show() has returned, the inner one whether a printer was picked.
// With emplace the outer is set even when the sheet was dismissed, so waiting on has_value() ends
// in both cases.
QCoro::Task<void> showBluetoothSheet(std::optional<std::optional<BluetoothDevice>>* result) {
    result->emplace(co_await PavuBluetoothDeviceBottomSheet::show());
}

// Runs the sheet twice on one kit, first closed by a pick and then by a plain pop, and expects the
// scan to be stopped both times.
TEST_F(BluetoothPrintingTest, TheSheetListsEachFoundPrinterOnceAndStopsTheScanWhenItCloses) {
    std::optional<std::optional<BluetoothDevice>> picked;
    auto task = showBluetoothSheet(&picked);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return sheet() != nullptr; }));
    auto* shown = sheet();
    EXPECT_TRUE(kit->scanning());
    auto* spinner = shown->findChild<core_module::LoadingIndicator*>();
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(pavu_test::spinUntil([&] { return spinner->isVisible(); }));

    kit->emitScan(scanEvent("Till", "AA:01"));
    kit->emitScan(scanEvent(nullptr, "AA:07"));  // unnamed: an error, nothing listed
    kit->emitScan(scanEvent("Back", "AA:02"));
    kit->emitScan(scanEvent("Till", "AA:01"));  // found again
    // Same name as the first printer but another address, so it is a new entry: printers are told
    // apart by address. Of the five events, the unnamed one and the repeated AA:01 drop out, which
    // leaves three.
    kit->emitScan(scanEvent("Till", "AA:03"));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shown->devices().size() == 3; }));
    // The device list can be complete while work for the cards is still queued, so the queue is
    // emptied before the cards are looked up.
    pavu_test::drainPostedEvents();
    const auto cards = deviceCards(shown);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->accessibleDescription(), "AA:01");
    EXPECT_EQ(cards[1]->accessibleDescription(), "AA:02");
    EXPECT_EQ(cards[2]->accessibleDescription(), "AA:03");
    EXPECT_FALSE(spinner->isVisible());

    ASSERT_TRUE(cards[1]->tap());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return picked.has_value(); }));
    ASSERT_TRUE(*picked);
    EXPECT_EQ((*picked)->name, "Back");
    EXPECT_EQ((*picked)->address, "AA:02");
    EXPECT_TRUE(called("stopScan"));
    EXPECT_FALSE(kit->scanning());

    // closed without a pick: none, the scan stopped and the subscription cancelled (once the
    // picked sheet is gone: its own stop would end the next scan)
    ASSERT_TRUE(pavu_test::spinUntil([&] { return sheet() == nullptr; }));
    // Clears the first sheet's "stopScan", so the one looked for below must come from the second
    // sheet. Resetting `picked` does the same for the wait on the result.
    kit->calls.clear();
    picked.reset();
    auto again = showBluetoothSheet(&picked);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return sheet() != nullptr && kit->scanning(); }));
    core_module::RouteHost::pop(sheet());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return picked.has_value(); }));
    EXPECT_FALSE(*picked);
    // The stop and the cancel are checked after the sheet has been destroyed, so it does not
    // matter whether they happen on closing or on destruction.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return sheet() == nullptr; }));
    EXPECT_TRUE(called("stopScan"));
    EXPECT_TRUE(called("cancel"));
    EXPECT_FALSE(kit->scanning());
}

// A print kit that scans what the test emits and takes the stop of a scan without ever answering it.
class SilentStopKit : public zq_print_kit::ZqPrintKitPlatform {
public:
    void emitScan(const EncodableValue& event) {
        // Events sent before a scan is listened to, or after it was cancelled, are dropped.
        if (receiver_) receiver_->onEvent(event);
    }
    std::vector<std::string> methods;

protected:
    // The name is recorded before the coroutine suspends, so a test can see a call that will not
    // return. The timer is not started anywhere, so its timeout does not come and whoever awaits
    // the result stays waiting. This holds for whichever method is invoked, not just the stop.
    QCoro::Task<EncodableValue> invoke(std::string method, EncodableValue) override {
        methods.push_back(method);
        co_await qCoro(&never_, &QTimer::timeout);
        co_return EncodableValue();
    }
    // Keeps one receiver at a time; a second scan replaces the first. The returned cancel function
    // captures this kit, so the kit must outlive the subscription.
    std::function<void()> listenScan(ScanReceiver receiver) override {
        receiver_ = std::make_shared<ScanReceiver>(std::move(receiver));
        return [this] { receiver_.reset(); };
    }

private:
    QTimer never_;
    std::shared_ptr<ScanReceiver> receiver_;
};

// The sheet must hand over the pick and close without awaiting the stop. If it did wait, `picked`
// would stay empty and the spin after the tap would fail.
TEST_F(BluetoothPrintingTest, APickedPrinterClosesTheSheetThoughTheStopIsNeverAnswered) {
    auto silent = std::make_shared<SilentStopKit>();
    zq_print_kit::ZqPrintKitPlatform::setInstance(silent);
    std::optional<std::optional<BluetoothDevice>> picked;
    auto task = showBluetoothSheet(&picked);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return sheet() != nullptr; }));
    silent->emitScan(scanEvent("Till", "AA:01"));
    silent->emitScan(scanEvent("Back", "AA:02"));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return sheet()->devices().size() == 2; }));
    pavu_test::drainPostedEvents();
    ASSERT_TRUE(deviceCards(sheet())[0]->tap());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return picked.has_value(); }));
    ASSERT_TRUE(*picked);
    EXPECT_EQ((*picked)->name, "Till");
    EXPECT_EQ((*picked)->address, "AA:01");
    // Being the first recorded call, it also shows that opening the sheet and scanning invoked no
    // other method before the stop.
    EXPECT_EQ(silent->methods.front(), "stopScan");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return sheet() == nullptr; }));
}

}  // namespace
}  // namespace pos_module
