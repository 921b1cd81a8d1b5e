// The payment result screens: the eTIMS box, header and button as controls; the onboarding print
// step; and the desktop and mobile layouts driven through their cubit over the dev server and the
// real sync thread, printing to an `lp` stand-in.
#include "core_module/src/ui/button/touch_target.h"
#include "pos_module/src/screen/payment_result/page/payment_result_desk_layout.h"
#include "pos_module/src/screen/payment_result/page/payment_result_mobile_layout.h"
#include "pos_module/src/screen/payment_result/page/payment_result_page.h"
#include "pos_module/src/screen/payment_result/page/pre_view_receipt_mobile.h"
#include "pos_module/src/screen/payment_result/view/etims_status_box.h"
#include "pos_module/src/screen/payment_result/view/payment_points_card.h"
#include "pos_module/src/screen/payment_result/view/payment_result_button.h"
#include "pos_module/src/screen/payment_result/view/payment_result_header.h"
#include "pos_module/src/screen/payment_result/view/receipt_pdf_preview.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/share/share_service.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/receipt/printing/print_receipt_utils.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "pos_module/src/screen/pos_route.h"
#include "pos_module/src/ui/dialog/note_dialog.h"
#include "pos_module/test/cups_test_server.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/receipt_fixture_support.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zq_print_kit/src/zq_print_kit_platform.h"
#include "zq_storage_kit/src/kv_storage_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <QApplication>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::await;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;
using ScreensJson = nlohmann::ordered_json;

// SetUp's account reply carries this id in both memberId fields and memberOrder() writes it as
// customerId, so the 830 point balance belongs to the order's customer. Changing it in one place
// alone would part the two.
constexpr int64_t kScreensMemberId = 4401;
// Ties the order (form id and savedId) to the eTIMS script in SetUp and to the order info reply of
// the verified sale test. All of them have to name the same sale for the poll's answer to reach
// the box.
constexpr int64_t kScreensSaleId = 60512;
// requestsTo() compares whole paths with ==, so a path given to it must equal the requested one to
// the letter. A misspelt path would count 0 and let an expectation of no requests pass for
// nothing.
constexpr const char* kScreensStatusPath = "/api/base/digitax/business/integration/getStatus";
constexpr const char* kScreensAccountsPath = "/api/user/pointAccount/batchGetByPosMemberIds";
constexpr const char* kScreensOrderPointsPath = "/api/user/pointAccount/getPointsByOrderId";
constexpr const char* kScreensNotePath = "/api/business/posSaleOrder/updateNote";

// A QCoro task starts at once, so the one returned here is already finished and awaiting it does
// not suspend. It captures nothing, so it holds no reference into the test that called it.
QCoro::Task<void> screensDone() {
    co_return;
}

// The code is the string "1", not a number. The info may be any JSON value: screensEnvelope(12)
// gives {"code":"1","message":"success","info":12}, while the accounts reply passes an array.
std::string screensEnvelope(const ScreensJson& info) {
    return ScreensJson{{"code", "1"}, {"message", "success"}, {"info", info}}.dump();
}

// ---- the controls ----

data_module::EtimsInfoEntity screensEtimsInfo(std::optional<std::string> serial,
                                              std::optional<std::string> invoice) {
    // A missing number (nullopt) and an empty one ("") are kept apart here, so a test can hand the
    // box either kind. The other fields stay at their defaults.
    data_module::EtimsInfoEntity info;
    info.serialNumber = std::move(serial);
    info.invoiceNumber = std::move(invoice);
    return info;
}

// All rows get the same record, KRACU01 and 118, and no reason, so the numbers showing up in the
// row of status 2 alone proves that the status picks the text. Status 0 is the row with no content
// at all.
TEST(EtimsStatusBoxTest, EachStatusShowsItsTitleTextsIconAndColours) {
    struct Case {
        int64_t status;
        const char* title;
        QStringList texts;
        const char* icon;
        // 0 can mean "no colour" because the literal colours below are opaque, with FF in their
        // top byte, so none of them equals 0.
        QRgb card;  // 0: no colour
        bool retry;
    };
    // Read from the theme when the test runs, so the verified card is checked against the theme in
    // use and not against a copied number.
    const QRgb themeTint = core_module::R::colorThemeExtension().colors->theme8.rgba();
    const Case cases[] = {
        {1, "Pushing to eTIMS...", {"Verifying invoice with KRA"}, "", 0xFFE5F0FFu, false},
        {2, "eTIMS Verified", {"KRACU01/118"}, "images/ic_shield2.svg", themeTint, false},
        {3,
         "eTIMS Push Failed",
         {"eTIMS server timed out. Please retry"},
         "images/ic_x_circle.svg",
         0xFFFFF1C2u,
         true},
        {4,
         "Pending Verification",
         {"eTIMS verification is taking longer than expected. The invoice will be verified automatically "
          "once a "
          "response is received.",
          "You may print the receipt now. The QR code on the receipt can be used for manual verification via "
          "DigiTax."},
         "images/ic_clock2.svg",
         0xFFFFEFEBu,
         false},
        {5,
         "Offline - Invoice Verification Unavailable",
         {"No internet connection detected. Invoice verification is not available offline.",
          "Waiting for connection..."},
         "images/ic_wifi_slash.svg",
         0xFFFFF1C2u,
         false},
        {0, "", {}, "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        EtimsStatusBox box(c.status, std::nullopt, screensEtimsInfo("KRACU01", "118"), [] {});
        EXPECT_EQ(box.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(box.texts(), c.texts);
        EXPECT_EQ(box.iconName(), QString::fromUtf8(c.icon));
        // Validity is checked before the value: an invalid QColor still returns some rgba, so
        // comparing numbers alone could not tell "no colour" from black.
        EXPECT_EQ(box.cardColor().isValid(), c.card != 0);
        if (c.card) {
            EXPECT_EQ(box.cardColor().rgba(), c.card);
        }
        EXPECT_EQ(box.retryButton() != nullptr, c.retry);
    }
}

// An empty number counts as a missing one: "SN-1" with "" reads "SN-1/--", just as an absent
// serial number reads "--/INV-9". With no record at all both halves are dashes.
TEST(EtimsStatusBoxTest, MissingNumbersReadAsDashesAndAGivenReasonReplacesTheDefault) {
    struct Case {
        const char* name;
        std::optional<data_module::EtimsInfoEntity> info;
        const char* text;
    } cases[] = {
        {"only the invoice number", screensEtimsInfo(std::nullopt, "INV-9"), "--/INV-9"},
        {"only the serial number", screensEtimsInfo("SN-1", ""), "SN-1/--"},
        {"no record", std::nullopt, "--/--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EtimsStatusBox box(2, std::nullopt, c.info, [] {});
        EXPECT_EQ(box.texts(), QStringList{c.text});
    }
    int retries = 0;
    // The given reason takes the place of the default timeout text that the table above expects
    // for the same status 3.
    EtimsStatusBox failed(3, "Invalid buyer PIN", std::nullopt, [&] { ++retries; });
    EXPECT_EQ(failed.texts(), QStringList{"Invalid buyer PIN"});
    ASSERT_TRUE(failed.retryButton());
    EXPECT_EQ(failed.retryButton()->accessibleName(), "Retry eTIMS Push");
    // click() runs the connected slots before it returns, so the count can be read on the next
    // line without spinning the event loop.
    static_cast<QPushButton*>(failed.retryButton())->click();
    EXPECT_EQ(retries, 1);
}

TEST(PaymentResultControlsTest, TheHeaderFormatsTheAmountAndTheButtonDropsAQuickSecondTap) {
    // Set before the header is built and kept to the end of the test, so the header and the
    // formatCurrency() call it is compared with use the same currency.
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    PaymentResultHeader header("1200");
    EXPECT_EQ(header.amountText(), core_module::formatCurrency(QStringLiteral("1200")));
    EXPECT_EQ(header.accessibleName(), "Payment successful!");

    int taps = 0;
    PaymentResultButton button(QStringLiteral("images/printer.svg"), QStringLiteral("Print Receipt"),
                               [&] { ++taps; });
    // The button reads this variable through the reference below, so moving it moves the button's
    // time. The taps fall at 1000, 1149 and 1300 ms: the second, 149 ms after the first, is
    // dropped, and the third, 300 ms after the first and 151 ms after the dropped one, counts.
    std::chrono::milliseconds clock{1000};
    button.setClock([&] { return clock; });
    EXPECT_EQ(button.accessibleName(), "Print Receipt");
    EXPECT_TRUE(button.tap());
    clock += std::chrono::milliseconds(149);
    EXPECT_FALSE(button.tap());
    clock += std::chrono::milliseconds(151);
    EXPECT_TRUE(button.tap());
    // Two calls for three taps: the tap that returned false did not reach the callback either.
    EXPECT_EQ(taps, 2);
}

// The same state is worded twice. The sale leaves out the 40 redeemed points although they are
// set; the refund lists them between the earned points and the balance.
TEST(PaymentResultControlsTest, ThePointsLinesOfASaleAndOfARefund) {
    PaymentResultState state;
    state.earnedPoints = 12;
    state.pointDeductPoints = 40;
    state.balancePoints = 830;
    EXPECT_EQ(paymentPointsLines(state, false), (QStringList{"+12 points earned!", "Balance: 830 points"}));
    EXPECT_EQ(
        paymentPointsLines(state, true),
        (QStringList{"12 Earned Points Refunded", "40 Redeemed Points Refunded", "Balance: 830 points"}));
    // Zero earned points drop their line instead of showing "+0", while an unknown balance keeps
    // its line with a dash in place of the number.
    state.earnedPoints = 0;
    state.pointDeductPoints = std::nullopt;
    state.balancePoints = std::nullopt;
    EXPECT_EQ(paymentPointsLines(state, false), QStringList{"Balance: - points"});
}

// ---- the onboarding print step ----

data_module::OnboardingProgressEntity screensProgress(const std::vector<std::string>& subStatuses, int scenes,
                                                      const std::string& processStatus) {
    // Ids follow from positions, so the expected values can be worked out: five statuses give
    // sub-processes 100 to 104 and five scenes give 500 to 504, which makes 503 the fourth scene.
    // The scenes hang on the process itself, not on its sub-processes.
    data_module::OnboardingProgressAllProcesses process;
    process.processStatus = processStatus;
    data_module::List<data_module::OnboardingProgressAllProcessesSubProcesses> subs;
    for (size_t i = 0; i < subStatuses.size(); ++i) {
        data_module::OnboardingProgressAllProcessesSubProcesses sub;
        sub.subProcessId = 100 + int64_t(i);
        sub.subProcessStatus = subStatuses[i];
        subs.push_back(sub);
    }
    process.subProcesses = subs;
    data_module::List<data_module::OnboardingProgressAllProcessesSubProcessesScenes> sceneList;
    for (int i = 0; i < scenes; ++i) {
        data_module::OnboardingProgressAllProcessesSubProcessesScenes scene;
        scene.sceneId = 500 + i;
        sceneList.push_back(scene);
    }
    process.subScenes = sceneList;
    data_module::OnboardingProgressEntity progress;
    // The progress holds a single process, which is why the tests can read it back with
    // allProcesses.get().back().
    progress.allProcesses.set({process});
    return progress;
}

// The rows "no scenes", "four scenes" and "process not running" change one input of the passing "a
// tour not started" row, so each shows that this one input is enough to stop the event. With four
// scenes, 500 to 503, scene 503 exists and the event is still refused: the number of scenes
// counts, not just the one that is reported.
TEST(PaymentResultOnboardingTest, ThePrintStepFiresOnlyWhenEveryConditionHolds) {
    const std::string ns = "NOT_STARTED", ip = "IN_PROGRESS", done = "COMPLETED";
    struct Case {
        const char* name;
        std::optional<data_module::OnboardingProgressEntity> progress;
        bool fires;
    } cases[] = {
        {"a running tour at its print step", screensProgress({done, done, done, ip, ip}, 5, ip), true},
        {"a tour not started", screensProgress({ns, ns, ns, ns}, 5, ip), true},
        {"no progress", std::nullopt, false},
        {"no sub-processes", screensProgress({}, 5, ip), false},
        {"no scenes", screensProgress({ns, ns, ns, ns}, 0, ip), false},
        {"first done and last not running", screensProgress({done, done, done, ip, done}, 5, ip), false},
        {"four scenes", screensProgress({ns, ns, ns, ns}, 4, ip), false},
        {"process not running", screensProgress({ns, ns, ns, ns}, 5, done), false},
        {"print step done", screensProgress({ns, ns, ns, done, ip}, 5, ip), false},
        {"three sub-processes", screensProgress({ns, ns, ip}, 5, ip), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto event = onboardingPrintStepEvent(c.progress);
        ASSERT_EQ(event.has_value(), c.fires);
        // The assertion above has already matched presence with the row, so skipping here cannot
        // hide a missing event; it keeps the checks below from reading an empty optional.
        if (!event) continue;
        EXPECT_EQ(event->step, OnboardingStep::printReceipt);
        EXPECT_EQ(event->sceneId, "503");
        // The event names the last sub-process, not the one at the scene's position: five
        // sub-processes give 100 + 5 - 1 = 104, four give 103.
        EXPECT_EQ(event->subProcessId,
                  std::to_string(100 + c.progress->allProcesses.get().back().subProcesses->size() - 1));
    }
}

TEST(PaymentResultOnboardingTest, TheNoteStartsWithTheOrdersNoteElseTheActivitysDefault) {
    data_module::OrdersVo order;
    // The form is optional and starts out empty, so it has to exist before its data can be set
    // below.
    order.form.emplace();
    data_module::NoteActivityActivityConfig activity;
    activity.defaultNote = "Thank you";
    EXPECT_EQ(paymentNoteStartText(order, activity), "Thank you");
    // The activity still offers "Thank you" here, so this shows that the order's own note goes
    // first.
    order.form->data = "Gift wrap";
    EXPECT_EQ(paymentNoteStartText(order, activity), "Gift wrap");
    // Both texts are empty here, so the case shows an empty start text and does not tell which of
    // the two was taken.
    order.form->data = "";
    activity.defaultNote = "";
    EXPECT_EQ(paymentNoteStartText(order, activity), "");
    EXPECT_EQ(paymentNoteStartText(order, std::nullopt), "");
}

// ---- the layouts over the dev server ----

class PaymentResultScreensTest : public testing::PosSyncThreadFixture, protected testing::RootWindowParts {
protected:
    // The order matters. The environment value is saved before writeLpStandIn() overwrites it; the
    // logger is registered before the base SetUp, so what is logged from there on lands in sink;
    // and the replies are queued before a test opens a layout, whose loads ask for them.
    void SetUp() override {
        savedLp = qgetenv("PAVU_LP_PATH");
        // A fatal ASSERT inside a helper returns from that helper alone. The macro passes the
        // failure on, so SetUp stops here instead of running on without an lp to print to.
        ASSERT_NO_FATAL_FAILURE(writeLpStandIn());
        DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        openAppAndStoreDatabases();
        ASSERT_GT(server.start(), 0);
        // The list of interceptors is empty, so requests go out just as the repositories make
        // them.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        DI::registerSingleton<PosSession>(std::make_shared<testing::FixtureSession>());
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     dir.filePath("prefs.json"));
        storage->init();
        DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        // The same name as the CUPS queue in the print test, which also looks for it in the
        // arguments lp was given. Renaming one means renaming the other.
        await(storage->setValue(kDesktopPrinterUrlKey, QStringLiteral("receipts")));
        showRootWindow(QSize(1280, 800));
        // An info of 1 says that the company pushes to eTIMS, which brings up the box and the
        // polling; the test without the push answers 0 on the same path.
        server.addFault({.path = kScreensStatusPath, .body = screensEnvelope(1)});
        server.setEtimsScript(kScreensSaleId, {.statuses = {2}});
        // The same 12 that memberOrder() writes into the order, so the points lines read alike
        // whichever of the two a layout shows.
        server.addFault({.path = kScreensOrderPointsPath, .body = screensEnvelope(12)});
        server.addFault(
            {.path = kScreensAccountsPath,
             .body = screensEnvelope(ScreensJson::array(
                 {{{"memberId", kScreensMemberId},
                   {"pointAccount", {{"memberId", kScreensMemberId}, {"availablePoints", 830}}}}}))});
        // A toast may have outlived an earlier test. Deleting a null pointer does nothing, so no
        // check is needed.
        delete core_module::detail::currentToast();
    }
    // Taken down from the users to what they use: the layouts go first, then the queue is run
    // while the services are still registered, so that late events still find them. The logger
    // goes after the base TearDown, so that what is logged until then still reaches sink.
    void TearDown() override {
        layouts.clear();
        spinPastQueued();
        core_module::ToastUtils::dismissLoading();
        delete core_module::detail::currentToast();
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<zq_storage_kit::KVStorageService>();
        DI::unregister<PosSession>();
        DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold the server's stop
        // The fixture's own reference has to go as well as the registered one above: while either
        // remains, the service lives on with its connection, and the server's stop would wait for
        // it.
        api.reset();
        server.stop();
        PosSyncThreadFixture::TearDown();
        DI::unregister<zq_logger_kit::AppLogger>();
        restoreEnv("PAVU_LP_PATH", savedLp);
    }
    static void restoreEnv(const char* name, const QByteArray& value) {
        // qgetenv() returns an empty array both for an unset variable and for an empty one, so a
        // variable that was set but empty ends up unset.
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    // An `lp` that records its arguments and the bytes it was given, one file pair per job; the
    // arguments file appears whole (renamed into place), as the tests count jobs by it.
    void writeLpStandIn() {
        // Called before the base SetUp has run, so dir must be usable as soon as the fixture is
        // constructed.
        const QString script = dir.filePath("lp");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The job number is the count of args files so far, so the first job writes input.0 and
        // args.0 and the next input.1 and args.1. ls leaves out the dot file still being written.
        // As the input is written before the rename, input.n is complete once args.n is there.
        // Jobs must come one after another, or two would count the same number. arg() fills in all
        // the %1 marks at once.
        file.write(QStringLiteral(
                       "#!/bin/sh\nn=$(ls %1 | grep -c args)\ncat > %1/input.$n\necho \"$@\" > %1/.args.$n\n"
                       "mv %1/.args.$n %1/args.$n\n"
                       "echo \"request id is receipts-1 (1 file(s))\"\n")
                       .arg(jobsDir())
                       .toUtf8());
        file.close();
        // The script is started as a program, so it needs the execute bit, which a newly written
        // file does not have.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(jobsDir());
        // The full path, in the variable that SetUp has saved and TearDown puts back.
        qputenv("PAVU_LP_PATH", script.toUtf8());
    }
    QString jobsDir() const { return dir.filePath("lp_jobs"); }
    // The pattern has to match the whole name, so a .args.0 still being written is not counted.
    int printJobs() const { return int(QDir(jobsDir()).entryList({"args.*"}, QDir::Files).size()); }
    // Jobs are numbered from 0, so the last one is the count less one. With no job yet the name is
    // args.-1, which does not open, and the result is empty.
    QString lastJobArgs() const {
        QFile file(QDir(jobsDir()).filePath(QStringLiteral("args.%1").arg(printJobs() - 1)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }

    // The store's sale and return receipt template: the full 80 mm one of the receipt fixtures.
    void storeTemplates() {
        // To be called before a layout is opened: the template is among the loads that open()
        // waits for, and a layout opened earlier has none.
        QFile file(QDir(testing::fixtureDir()).filePath("sale_80mm_full.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto fixture = ScreensJson::parse(file.readAll().toStdString());
        auto meta = fixture.at("template");
        // With the logo off, drawing the receipt does not depend on a company image being there.
        meta["company"]["companyLogo"]["enabled"] = false;
        // The same template is stored under both types, so a sale and a return each find one and
        // differ by the order alone.
        for (int type : {0, 1}) {
            writeReceiptTemplate(type, meta.dump());
        }
    }
    // The fixture's sale as a member's paid sale.
    data_module::OrdersVo memberOrder(bool refund = false) {
        // The fixture supplies the lines and totals, and the fields set here are those the tests
        // rely on. The number SO-1001 comes back in the mobile hand-over and the download's file
        // name. The note is removed so that the note dialog starts from the activity's default.
        auto order = testing::loadFixture("sale_80mm_full").order;
        order.form->id = kScreensSaleId;
        order.form->number = "SO-1001";
        order.form->status = refund ? "2" : "1";
        order.form->customerId = kScreensMemberId;
        order.form->orderStatus = 2;
        order.form->pointEarnPoints = 12;
        order.form->data = std::nullopt;
        order.savedId = kScreensSaleId;
        return order;
    }
    // Takes time and network out of the tests' way: the polling moves when ticks.tick() is called,
    // the clock stands at noon on 1 June 2026, and the reachability check answers yes at once.
    PaymentResultLayoutOptions options() {
        PaymentResultLayoutOptions o;
        o.cubit.timerFactory = ticks.factory();
        o.cubit.now = [] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); };
        o.cubit.isReachable = []() -> QCoro::Task<bool> { co_return true; };
        o.cubit.pointsEnabled = true;
        return o;
    }
    template <class Layout>
    Layout& open(std::shared_ptr<PaymentDataSource> source, PaymentResultLayoutOptions o) {
        // The fixture owns the layout and hands out a reference. It stays valid as layouts grows,
        // since moving a unique_ptr does not move the widget, and ends with layouts.clear().
        auto layout = std::make_unique<Layout>(std::move(source), std::move(o));
        layout->resize(1280, 800);
        layout->show();
        auto& ref = *layout;
        layouts.push_back(std::move(layout));
        // the template, the eTIMS flag, the activity and the points have come, and the layout has
        // rendered what they brought
        EXPECT_TRUE(spinUntil([&] { return !ref.cubit()->isLoading(); })) << "the page's loads never ended";
        EXPECT_TRUE(spinPastQueued());
        return ref;
    }
    PaymentResultDeskLayout& openDesk(bool refund = false) {
        // The two sources are different types, so the conditional needs a common one: the refund
        // branch is converted to the base pointer by name and the other then follows.
        auto order = memberOrder(refund);
        std::shared_ptr<PaymentDataSource> source =
            refund ? std::shared_ptr<PaymentDataSource>(
                         std::make_shared<PaymentRefundSource>("300", order, "RT-7"))
                   : std::make_shared<PaymentPaySource>("1200", order);
        return open<PaymentResultDeskLayout>(source, options());
    }
    // Counts from the server's start or the last clearRequests(), and takes in requests of any
    // outcome.
    int requestsTo(const std::string& path) const {
        int count = 0;
        for (const auto& r : server.requests()) count += r.path == path;
        return count;
    }
    // Gathers the lines of the whole test so far, so a count of 1 means once since the test began,
    // not once since the last action.
    QStringList infoLines() const {
        QStringList out;
        for (const auto& record : sink->records)
            if (record.level == "info") out << record.message;
        return out;
    }
    // A closed dialog can remain a child of the window until it is deleted, so visibility decides.
    // Null therefore means that none is showing, which the banner test waits for after a cancel.
    NoteDialog* shownNoteDialog() const {
        for (auto* dialog : window.findChildren<NoteDialog*>())
            if (dialog->isVisible()) return dialog;
        return nullptr;
    }

    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    QByteArray savedLp;
    // Shared with the registered AppLogger, which writes to it, while infoLines() reads it.
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    // The timers of the cubits come from here, so running() tells whether a layout is polling.
    testing::ManualTicks ticks;
    // Declared last and so destroyed first, before ticks and the services that the layouts use,
    // should any be left after TearDown.
    std::vector<std::unique_ptr<QWidget>> layouts;
};

TEST_F(PaymentResultScreensTest, TheDesktopLayoutOfAMembersVerifiedSale) {
    storeTemplates();
    // Added before the layout opens, so the answer is ready when the tick below sets off the poll.
    // Its serial number, KRACU0100001234, is expected in the box, which shows that the poll's
    // record is what gets drawn.
    server.addFault(
        {.path = "/api/pos/posOrder/order/info",
         .body = screensEnvelope(
             {{"form",
               {{"id", kScreensSaleId},
                {"etimsPushStatus", 2},
                {"etimsInfo", {{"serialNumber", "KRACU0100001234"}, {"invoiceNumber", "118"}}}}}})});
    auto& desk = openDesk();
    ASSERT_TRUE(desk.pointsCard());
    EXPECT_EQ(desk.pointsCard()->lines(), (QStringList{"+12 points earned!", "Balance: 830 points"}));
    ASSERT_TRUE(ticks.running()) << "the company pushes to eTIMS: the polling runs";
    // One tick stands for one polling interval. The answer comes over HTTP, hence the wait below
    // instead of a check right after it.
    ticks.tick();
    // the box shows the poll's answer
    ASSERT_TRUE(spinUntil(
        [&] { return desk.etimsBox() && desk.etimsBox()->status() != etims_push_status::kPushing; }));
    EXPECT_EQ(desk.etimsBox()->status(), 2);
    EXPECT_EQ(desk.etimsBox()->texts(), QStringList{"KRACU0100001234/118"});
    EXPECT_TRUE(desk.banner()) << "a running activity shows its banner for a sale";
    ASSERT_TRUE(desk.preview());
    // open() waits for the cubit's loads but not for the PDF to be drawn, so the page count means
    // something after this await.
    await(desk.preview()->rendered());
    EXPECT_GE(desk.preview()->pageCount(), 1);
    EXPECT_LE(desk.preview()->width(), ReceiptPdfPreview::kMaxPageWidth);
    ASSERT_TRUE(desk.downloadButton() && desk.shareButton());
    EXPECT_EQ(desk.downloadButton()->accessibleName(), "Download PDF");
    EXPECT_EQ(desk.shareButton()->accessibleName(), "Share");
    // Pictures are saved on request: without PAVU_SHOT_DIR nothing is written, and the result of
    // save() does not affect the test.
    const QString shot = qEnvironmentVariable("PAVU_SHOT_DIR");
    if (!shot.isEmpty()) desk.grab().save(QDir(shot).filePath("payment_result_desk.png"));
}

TEST_F(PaymentResultScreensTest, ARefundShowsItsPointsLinesAndNoBannerOnTheDesktop) {
    storeTemplates();
    // With a 500 on the return info path, no figure below can come from that reply. memberOrder()
    // sets no redeemed points of its own, so a change to the receipt fixture can change the 20.
    server.addFault({.path = "/api/pos/posOrder/return/info", .status = 500});
    auto& desk = openDesk(true);
    ASSERT_TRUE(desk.pointsCard());
    EXPECT_EQ(
        desk.pointsCard()->lines(),
        (QStringList{"12 Earned Points Refunded", "20 Redeemed Points Refunded", "Balance: 830 points"}));
    EXPECT_FALSE(desk.banner());
}

TEST_F(PaymentResultScreensTest, WithoutATemplateTheReceiptAreaStaysEmptyAndNothingPrints) {
    auto& desk = openDesk();
    EXPECT_FALSE(desk.cubit()->state().receiptTemplate);
    EXPECT_FALSE(desk.preview());
    EXPECT_FALSE(desk.downloadButton());
    // click() runs its handler at once, while the event is delivered through the queue. Waiting
    // for the shortcut's log line therefore covers both attempts. That line is written even
    // without a template.
    desk.printButton()->click();
    core_module::EventHub::fire(PrintReceiptEvent{"CashierTab"});
    // the shortcut has reached the page: a print would have opened its dialog by now
    ASSERT_TRUE(spinUntil([&] { return infoLines().contains("payment result ctrl + p print receipt"); }));
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(printJobs(), 0);
}

TEST_F(PaymentResultScreensTest, TheButtonAndTheCashierShortcutPrintTheSameReceiptThroughLp) {
    QString why;
    // One scheduler is shared among the tests. Where there is none it returns null with the cause
    // in why, and the test is skipped, not failed.
    auto* cups = testing::CupsTestServer::shared(&why);
    if (!cups) GTEST_SKIP() << "no CUPS scheduler for the printer list here: " << why.toStdString();
    ASSERT_TRUE(cups->addQueue("receipts"));
    storeTemplates();
    auto& desk = openDesk();
    ASSERT_TRUE(desk.cubit()->state().receiptTemplate);
    // the shortcut first, as the first action after the page opened
    core_module::EventHub::fire(PrintReceiptEvent{"CashierTab"});
    // A longer wait than elsewhere: the receipt has to be drawn and the lp process run before its
    // args file appears.
    ASSERT_TRUE(spinUntil([&] { return printJobs() == 1; }, 20000));
    EXPECT_TRUE(infoLines().contains("payment result ctrl + p print receipt"));
    // The print's own page must have left the stack before the next print starts, so that the two
    // jobs do not overlap and each gets its own number.
    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == 1; }));
    desk.printButton()->click();
    ASSERT_TRUE(spinUntil([&] { return printJobs() == 2; }, 20000));
    // Numbered by the lp script: input.0 belongs to the shortcut and input.1 to the button. Both
    // are complete, since two args files have been counted.
    QFile first(QDir(jobsDir()).filePath("input.0")), second(QDir(jobsDir()).filePath("input.1"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    const QByteArray a = first.readAll(), b = second.readAll();
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a, b);
    EXPECT_TRUE(lastJobArgs().contains("receipts")) << lastJobArgs().toStdString();

    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == 1; }));
    core_module::EventHub::fire(PrintReceiptEvent{"OrderTab"});
    ASSERT_TRUE(spinPastQueued());
    // a print starts by opening its dialog, at once
    EXPECT_FALSE(dialogOpen()) << "a print event of another tab is ignored";
    // Still the one line of the first event. The button's print does not write it and neither does
    // the event of OrderTab.
    EXPECT_EQ(infoLines().count("payment result ctrl + p print receipt"), 1);
    EXPECT_EQ(printJobs(), 2) << "a print event of another tab is ignored";

    // Ctrl+P where the page has the keyboard prints by itself: the window's shortcut belongs to the
    // dashboard, hidden under a page pushed over it
    desk.window()->show();
    QApplication::setActiveWindow(desk.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk.window()));
    // The key goes to a widget inside the page, and the page's own shortcut takes it from there,
    // which requires the window to be active.
    desk.printButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(desk.printButton(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(spinUntil([&] { return printJobs() == 3; }, 20000));
    // The scheduler outlives this test, so its queues are removed for the tests that share it.
    cups->removeAllQueues();
}

TEST_F(PaymentResultScreensTest, ThePrintButtonFiresTheOnboardingStepOnlyForAMatchingTour) {
    std::vector<UpdateOnboardingEvent> fired;
    // The listener writes into a local vector, so the subscription has to be cancelled before the
    // test returns.
    auto subscription = core_module::EventHub::on<UpdateOnboardingEvent>().listen(
        [&](const UpdateOnboardingEvent& event) { fired.push_back(event); });
    const std::string ip = "IN_PROGRESS";
    struct Case {
        const char* name;
        data_module::OnboardingProgressEntity progress;
        size_t fired;
    } cases[] = {{"at the print step", screensProgress({ip, ip, ip, ip, ip}, 5, ip), 1},
                 {"three sub-processes", screensProgress({ip, ip, ip}, 5, ip), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        auto o = options();
        // The progress is copied into the function, so the layout can call it without reaching
        // back into the table.
        o.onboardingProgress = [progress = c.progress] { return std::optional(progress); };
        auto& desk =
            open<PaymentResultDeskLayout>(std::make_shared<PaymentPaySource>("1200", memberOrder()), o);
        desk.printButton()->click();  // no template: only the onboarding step runs
        ASSERT_TRUE(spinPastQueued());
        ASSERT_EQ(fired.size(), c.fired);
        if (c.fired) {
            EXPECT_EQ(fired.front().sceneId, "503");
            // Five sub-processes run from 100 to 104, so the last is 104, and the fourth of the
            // five scenes is 503.
            EXPECT_EQ(fired.front().subProcessId, "104");
        }
        // The first case's page goes before the next one is built, so an event of the second case
        // cannot have come from it.
        layouts.clear();
    }
    subscription.cancel();
}

TEST_F(PaymentResultScreensTest, TheRouteTableBuildsTheResultPageFromItsArguments) {
    storeTemplates();
    const auto& pages = posRoutePages();
    ASSERT_TRUE(pages.contains(QStringLiteral("PaymentResultRoute")));
    ASSERT_TRUE(pages.contains(QStringLiteral("PreViewReceiptMobile")));
    auto source = std::make_shared<PaymentPaySource>("1200", memberOrder());
    // The builder hands back a bare pointer, which the test takes over so that it can destroy the
    // page itself.
    std::unique_ptr<QWidget> page(pages.at(QStringLiteral("PaymentResultRoute"))(paymentResultRoute(source)));
    auto* result = qobject_cast<PaymentResultPage*>(page.get());
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->deskLayout());
    EXPECT_EQ(result->deskLayout()->cubit()->dataSource(), source);
    // A weak reference shows when the last owner lets go without keeping the cubit alive itself.
    // The page is destroyed without waiting for its loads, so this is the case of leaving while
    // they are still under way.
    std::weak_ptr<PaymentResultCubit> cubit = result->deskLayout()->cubit();
    page.reset();
    // the loads on their way keep the cubit until they end
    ASSERT_TRUE(spinUntil([&] { return cubit.expired(); }));
}

TEST_F(PaymentResultScreensTest, WithoutTheCompanysETimsPushThereIsNoBox) {
    // Removes all the replies of SetUp, the points ones included, so that its status answer of 1
    // does not compete with the 0 queued next.
    server.clearFaults();
    server.addFault({.path = kScreensStatusPath, .body = screensEnvelope(0)});
    auto& desk = openDesk();
    EXPECT_FALSE(desk.cubit()->state().showEtims);
    EXPECT_FALSE(desk.etimsBox());
    EXPECT_FALSE(ticks.running());
}

TEST_F(PaymentResultScreensTest, TheMobilePrintHandsOverTheReceiptAndClosesThePageAfterAPrint) {
    storeTemplates();
    (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("PaymentResultRoute")));
    // The layout under test stands by itself, so a route is pushed for it to close: two entries,
    // and one after the close.
    ASSERT_EQ(root->stack().size(), 2u);
    std::optional<ReceiptOutputParams> printed;
    std::function<void()> afterPrint;
    auto o = options();
    // no coroutine lambda: the hand-over is recorded at once and a finished task returned
    o.mobilePrint = [&](ReceiptOutputParams receipt, std::function<void()> onPrint) {
        printed = std::move(receipt);
        afterPrint = std::move(onPrint);
        return screensDone();
    };
    auto& mobile =
        open<PaymentResultMobileLayout>(std::make_shared<PaymentPaySource>("1200", memberOrder()), o);
    // The tap hands over before it returns, because open() has already waited for the template;
    // hence no spin before the check.
    ASSERT_TRUE(mobile.printButton()->tap());
    ASSERT_TRUE(printed);
    EXPECT_TRUE(printed->receiptTemplate);
    EXPECT_EQ(printed->order.form->number, std::optional<std::string>("SO-1001"));
    // Handing the receipt over leaves the page open. It closes when the callback is called, so a
    // print that is given up need not close it.
    EXPECT_EQ(root->stack().size(), 2u);
    ASSERT_TRUE(afterPrint);
    afterPrint();
    EXPECT_EQ(root->stack().size(), 1u);
}

// The page judges by the first tab event it gets. {1} is another tab than the kept 0 and closes
// it; in {0, 1} the first event names its own tab, and the later 1 no longer matters.
TEST_F(PaymentResultScreensTest, TheFirstTabEventToAnotherTabClosesThePage) {
    auto tabs = std::make_shared<core_module::TabsRouter>(std::vector<core_module::TabsRouter::Tab>{
        {QStringLiteral("CashierTab"), nullptr}, {QStringLiteral("OrderTab"), nullptr}});
    navigator->setTabsRouter(tabs);
    struct Case {
        const char* name;
        std::vector<int> events;
        bool closed;
    } cases[] = {{"another tab first", {1}, true}, {"own tab first, then another", {0, 1}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("PaymentResultRoute")));
        const auto depth = root->stack().size();
        ASSERT_EQ(depth, 2u);
        auto& desk = openDesk();
        // No tab has been chosen, so the router stands on its first, CashierTab at index 0, which
        // the page remembers when it opens.
        EXPECT_EQ(desk.keptTabIndex(), std::optional<int>(0));
        for (int index : c.events)
            core_module::EventHub::fire(
                core_module::AppTabDidChangedEvent{index ? "OrderTab" : "CashierTab", index});
        // every event has reached the page, which closes (or not) as it takes one
        ASSERT_TRUE(spinPastQueued());
        // The depth was 2 before the events, so a smaller stack means that the page closed. What
        // is left is popped afterwards, so the next case starts from 1 again.
        EXPECT_EQ(root->stack().size() < depth, c.closed);
        while (root->stack().size() > 1) navigator->pop();
    }
}

TEST_F(PaymentResultScreensTest, WithoutATabRouterThePageOpensAndTabEventsLeaveItOpen) {
    (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("PaymentResultRoute")));
    ASSERT_EQ(root->stack().size(), 2u);
    auto& desk = openDesk();
    // Without a router there is no tab to compare with, so nothing is kept. The page logs this and
    // carries on.
    EXPECT_EQ(desk.keptTabIndex(), std::nullopt);
    EXPECT_TRUE(infoLines().contains("Not found any TabRouter"));
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{"OrderTab", 1});
    ASSERT_TRUE(spinPastQueued());  // the event has reached the page
    EXPECT_EQ(root->stack().size(), 2u);
}

TEST_F(PaymentResultScreensTest, DisposeCancelsTheTimerAndTheSubscriptions) {
    storeTemplates();
    auto& desk = openDesk();
    ASSERT_TRUE(ticks.running());
    // Holds the cubit past the layout's end, so that its closed state can still be asked for
    // below.
    auto cubit = desk.cubit();
    // Destroying the layout is the act under test: the checks right after it need no spin, so the
    // timer stops and the cubit closes during the destruction.
    layouts.clear();
    EXPECT_FALSE(ticks.running());
    EXPECT_TRUE(cubit->isClosed());
    core_module::EventHub::fire(PrintReceiptEvent{"CashierTab"});
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{"OrderTab", 1});
    // both events have been delivered: a listener left behind would have logged and opened the
    // print dialog by now
    ASSERT_TRUE(spinPastQueued());
    EXPECT_FALSE(infoLines().contains("payment result ctrl + p print receipt"));
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(printJobs(), 0);
}

TEST_F(PaymentResultScreensTest, DownloadWritesAPdfThatQtPdfOpens) {
    storeTemplates();
    const QString target = dir.filePath("receipt.pdf");
    QString suggested;
    // Takes the place of the file dialog: it notes the suggested name and answers with a path in
    // the test's directory.
    PosReceiptPdfHelper::setSaveFileChooser([&](const QString& name) -> std::optional<QString> {
        suggested = name;
        return target;
    });
    auto& desk = openDesk();
    ASSERT_TRUE(desk.downloadButton());
    desk.downloadButton()->click();
    // the loading overlay goes when the download has ended, the file written whole
    ASSERT_TRUE(spinUntil([&] { return QFile::exists(target) && !core_module::ToastUtils::isLoadingShown(); },
                          15000));
    // The chooser is global and refers to locals of this test, so it must be gone before they are.
    PosReceiptPdfHelper::setSaveFileChooser(nullptr);
    QPdfDocument pdf;
    pdf.load(target);
    EXPECT_EQ(pdf.status(), QPdfDocument::Status::Ready);
    EXPECT_GE(pdf.pageCount(), 1);
    // The suggestion carries the order number that memberOrder() set, which ties the file to the
    // sale.
    EXPECT_TRUE(suggested.contains("SO-1001")) << suggested.toStdString();
}

TEST_F(PaymentResultScreensTest, TheBannerOpensTheNoteDialogAndOnlyAConfirmedNoteIsStored) {
    auto& desk = openDesk();
    ASSERT_TRUE(desk.banner());
    auto* tap = static_cast<zu_devora_zar::SingleGestureDetector*>(desk.banner());

    tap->tap();
    ASSERT_TRUE(spinUntil([&] { return shownNoteDialog() != nullptr; }));
    // memberOrder() leaves the order without a note, so the field starts from the activity's
    // default.
    EXPECT_EQ(shownNoteDialog()->field()->toPlainText(), "Thank you");
    static_cast<core_module::detail::ButtonBox*>(shownNoteDialog()->cancelButton())->gestureDetector()->tap();
    ASSERT_TRUE(spinUntil([&] { return shownNoteDialog() == nullptr; }));
    EXPECT_EQ(requestsTo(kScreensNotePath), 0);

    // A tap soon after another is dropped, and the test is quick. With its own clock the detector
    // does not judge the second tap by how fast the test ran.
    tap->setClock([] { return std::chrono::milliseconds(1000000); });
    tap->tap();
    ASSERT_TRUE(spinUntil([&] { return shownNoteDialog() != nullptr; }));
    // An empty note that is confirmed is still a note: it has to reach the server as "", which is
    // not the same as cancelling.
    shownNoteDialog()->field()->setPlainText(QString());
    shownNoteDialog()->confirm();
    // the confirmed note is stored after anything the cancelled dialog could have started: only it
    // reaches the server
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kScreensNotePath) >= 1; }));
    ASSERT_TRUE(spinUntil([&] { return !core_module::ToastUtils::isLoadingShown(); }));
    EXPECT_EQ(requestsTo(kScreensNotePath), 1);
    for (const auto& r : server.requests()) {
        if (r.path == kScreensNotePath) {
            // at() throws when the key is missing, so the request must carry the note even when it
            // is empty.
            EXPECT_EQ(ScreensJson::parse(r.body).at("note"), "");
        }
    }
}

TEST_F(PaymentResultScreensTest, TheMobileLayoutSharesThroughThePreviewOnceTheTemplateIsThere) {
    auto order = memberOrder(true);
    auto& bare = open<PaymentResultMobileLayout>(std::make_shared<PaymentRefundSource>("300", order, "RT-7"),
                                                 options());
    EXPECT_TRUE(bare.banner()) << "the mobile banner shows for a refund too";
    ASSERT_TRUE(bare.pointsCard());
    // Whether the box is there is compared with the state's flag and not with a fixed answer, so
    // the layout is checked to follow the cubit.
    EXPECT_EQ(bare.etimsBox() != nullptr, bare.cubit()->state().showEtims);
    bare.shareReceipt();  // a share pushes its page at once
    EXPECT_EQ(root->stack().size(), 1u) << "nothing is pushed before the template is loaded";
    // The layout without a template has to go: a template stored now comes too late for one whose
    // loads have ended.
    layouts.clear();

    storeTemplates();
    server.clearRequests();
    auto& mobile =
        open<PaymentResultMobileLayout>(std::make_shared<PaymentPaySource>("1200", memberOrder()), options());
    // open() sizes every layout for a desktop, so the phone's width is set afterwards.
    mobile.resize(390, 800);
    ASSERT_TRUE(mobile.cubit()->state().receiptTemplate);
    if (const QString shot = qEnvironmentVariable("PAVU_SHOT_DIR"); !shot.isEmpty())
        mobile.grab().save(QDir(shot).filePath("payment_result_mobile.png"));
    EXPECT_TRUE(mobile.shareButton()->tap());
    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == 2u; })) << root->stack().size();
    EXPECT_EQ(root->stack().back()->settings().name, std::optional<QString>("PreViewReceiptMobile"));
    // the page the route table builds from the pushed route
    ASSERT_TRUE(root->stack().back()->page());
    // The test builds the page from the pushed route with the declaration's builder, so what the
    // route carries has to be enough to draw the receipt.
    std::unique_ptr<QWidget> page(
        preViewReceiptMobileRouteDeclaration().builder(*root->stack().back()->page()));
    auto* preview = qobject_cast<PreViewReceiptMobile*>(page.get());
    ASSERT_TRUE(preview);
    preview->resize(390, 800);
    preview->show();
    await(preview->preview()->rendered());
    EXPECT_GE(preview->preview()->pageCount(), 1);
    EXPECT_EQ(preview->shareAction()->accessibleName(), "Share");

    // "Share" hands the receipt to the share sheet and prints nothing
    auto printKit = std::make_shared<zq_print_kit::InMemoryZqPrintKitPlatform>();
    auto shareSheet = std::make_shared<core_module::RecordingShareService>();
    zq_print_kit::ZqPrintKitPlatform::setInstance(printKit);
    core_module::ShareService::setInstance(shareSheet);
    static_cast<zu_devora_zar::SingleGestureDetector*>(preview->shareAction())->tap();
    EXPECT_TRUE(spinUntil([&] { return !shareSheet->requests.empty(); }, 15000));
    // the output has ended with the overlay: a print would have been made before it went
    ASSERT_TRUE(spinUntil([&] { return !core_module::ToastUtils::isLoadingShown(); }));
    EXPECT_TRUE(printKit->calls.empty());
    // The instances are global, so they are reset for the tests that follow.
    zq_print_kit::ZqPrintKitPlatform::setInstance(nullptr);
    core_module::ShareService::setInstance(nullptr);
}

}  // namespace
}  // namespace pos_module
namespace pos_module {
namespace {

// The activity's banner does not load here (its address has no host): it shows the activity's title
// in its place, and the page's controls are each named, none like another, none under a finger's size.
TEST_F(PaymentResultScreensTest, AScreenReaderAndAFingerMeetEveryControlAndABannerThatFailedShowsItsTitle) {
    // Before the page is built and asked for its names: Qt keeps the accessible interface it first
    // makes for an object, so one made earlier would stay.
    core_module::installAccessibleControls();
    storeTemplates();
    auto& desk = openDesk();
    ASSERT_TRUE(desk.banner());
    auto* placeholder = desk.banner()->findChild<QLabel*>(QStringLiteral("imagePlaceholderText"));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->text(), "Tell us about your visit");
    // The accessible name is the same text as the visible placeholder, so someone who cannot see
    // the banner hears what it shows.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(desk.banner())->text(QAccessible::Name),
              "Tell us about your visit");

    // The faults are joined and compared with an empty text, so a failure prints them all, one on
    // a line, instead of a count.
    EXPECT_EQ(pavu_test::accessibilityFaultsOf(desk).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(pavu_test::smallTouchTargetsOf(desk, core_module::kMinTouchTarget)
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "");
}

// Each layout of the result in the theme the root view gives the application.
TEST_F(PaymentResultScreensTest, EveryLayoutDrawsInTheThemeFontWithFramedControls) {
    // In force before the first layout is built, so widgets that read the theme on construction
    // get it, and lifted when the test ends.
    const pavu_test::ApplicationThemeScope theme;
    storeTemplates();
    struct Case {
        const char* name;
        // A function and not a widget, so each layout is built when its turn comes and the one
        // before it is gone. The lambdas name QWidget& as their result, since they would otherwise
        // return by value, and a QWidget cannot be copied.
        std::function<QWidget&()> open;
    };
    const Case cases[] = {
        {"the desktop sale", [&]() -> QWidget& { return openDesk(); }},
        {"the desktop refund", [&]() -> QWidget& { return openDesk(true); }},
        {"the narrow sale",
         [&]() -> QWidget& {
             auto& mobile = open<PaymentResultMobileLayout>(
                 std::make_shared<PaymentPaySource>("1200", memberOrder()), options());
             mobile.resize(390, 844);
             return mobile;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget& layout = c.open();
        // The narrow case is resized after open() has run the queue, so the new size has to be
        // laid out before it is judged.
        ASSERT_TRUE(spinPastQueued());
        EXPECT_EQ(pavu_test::designSystemReport(layout), "");
        layouts.clear();
    }
}

// At a phone's width the page shows its narrow layout over the page's one cubit: what was paid
// reads whole, each control is named apart and a finger's size; back at a desktop's width the wide
// layout shows the same cubit.
TEST_F(PaymentResultScreensTest, AtAPhonesWidthThePageShowsItsNarrowLayoutWholeAndInReach) {
    core_module::installAccessibleControls();
    storeTemplates();
    // Local to the test, with the page as its child through the layout, so both are destroyed at
    // the end of the body, before TearDown takes the services away.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* page = new PaymentResultPage(std::make_shared<PaymentPaySource>("1200", memberOrder()), options());
    column->addWidget(page);
    window.resize(420, 860);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(page->mobileLayout() && page->deskLayout());
    EXPECT_EQ(page->mobileLayout()->cubit(), page->deskLayout()->cubit()) << "one cubit for the page";
    // This page does not go through open(), so its loads have to be waited for here.
    ASSERT_TRUE(spinUntil([&] { return !page->mobileLayout()->cubit()->isLoading(); }));
    ASSERT_TRUE(spinUntil([&] {
        return page->wrapper()->shown() == page->mobileLayout() && page->mobileLayout()->isVisible();
    }));
    ASSERT_TRUE(spinPastQueued());  // laid out and drawn from the loaded state
    EXPECT_FALSE(page->deskLayout()->isVisible());
    // A layout gives a top-level window the minimum size of its content, so a page too wide for
    // 420 would have stretched the window.
    EXPECT_EQ(window.width(), 420) << "the page asks for no more than the window";

    const auto* printButton = page->mobileLayout()->printButton();
    ASSERT_TRUE(printButton && printButton->isVisible());
    EXPECT_EQ(printButton->accessibleName(), "Print Receipt");
    // The search stays below the narrow layout and skips hidden texts, so the same amount in the
    // hidden wide layout cannot satisfy it. "1200" has to read "KSh1,200.00", symbol, separator
    // and decimals included.
    bool amountShown = false;
    for (auto* text : page->mobileLayout()->findChildren<core_module::TextView*>())
        amountShown = amountShown || (text->isVisible() && text->text() == QStringLiteral("KSh1,200.00"));
    EXPECT_TRUE(amountShown) << "the amount paid, whole";
    // Each fault becomes a failure of its own and the test goes on, so one run lists them all.
    for (const auto& fault : pavu_test::windowWidthFaults(window)) ADD_FAILURE() << fault.toStdString();
    EXPECT_EQ(pavu_test::accessibilityFaultsOf(window).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(pavu_test::smallTouchTargetsOf(window, core_module::kMinTouchTarget)
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "");
    const QString shots = qEnvironmentVariable("PAVU_SHOT_DIR");
    // Unlike the other pictures this one is always saved, in the build's Testing/widths folder
    // when PAVU_SHOT_DIR is not set. Saving is part of the expectations, so the folder is created
    // first.
    const QString folder =
        shots.isEmpty() ? QString::fromStdString((pavu_test::binaryDir() / "Testing" / "widths").string())
                        : shots;
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("payment_result_420.png"))));

    // Back at a width for the desktop, the layout that was hidden shows again in the same page,
    // with no new page or cubit built by the test.
    window.resize(1366, 860);
    ASSERT_TRUE(spinUntil(
        [&] { return page->wrapper()->shown() == page->deskLayout() && page->deskLayout()->isVisible(); }));
    EXPECT_FALSE(page->mobileLayout()->isVisible());
}

}  // namespace
}  // namespace pos_module
