// The account page offscreen with scripted device readings and tools/devserver: the hint and the
// notice, the shake detector's rules, the discovery dialog and the slide dialog.
#include "user_module/src/presentation/account/account_page.h"
#include "tests/support/design_system_audit.h"

#include "core_base/src/base/event_hub.h"
#include "user_module/src/application/account/account_bloc.h"
#include "user_module/src/presentation/account/account_list_title.h"
#include "user_module/src/presentation/account/account_profile_card.h"
#include "user_module/src/presentation/account/hidden_feature_dialog.h"
#include "user_module/src/presentation/account/slide_open_view.h"
#include "user_module/src/presentation/account/slide_shut_down_dialog.h"
#include "user_module/src/presentation/account/slide_shut_down_view.h"
#include "user_module/test/account_fixture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLabel>
#include <QStringList>

namespace user_module::testing {
namespace {

constexpr const char* kStatusPath = "/user/enterprise/isOpenWithToken";
constexpr const char* kClosePath = "/user/enterprise/close";
constexpr const char* kOpenPath = "/user/enterprise/openWithToken";

class AccountPageTest : public AccountFixture {
public:
    void TearDown() override {
        closeDialogs();
        delete page;
        AccountFixture::TearDown();
    }
    AccountPage& openPage() {
        page = new AccountPage(&host);
        page->resize(host.size());
        page->show();
        settleAccount();
        return *page;
    }
    // A strong shake, handled by the return (a status request it sends is on its way).
    void shake(double magnitude = 30) {
        sensor->shake(magnitude);
        settleAccount();
    }
    static QString toastText() {
        QStringList texts;
        if (QWidget* toast = core_module::detail::currentToast())
            for (auto* label : toast->findChildren<QLabel*>()) texts << label->text();
        return texts.join(QLatin1Char(' '));
    }
    // On the account page of a discovered store, after its status was read, a shake opens the
    // shutdown slide.
    void openShutdownSlide() {
        storeDiscovered();
        openPage();
        ASSERT_TRUE(waitForAccount([&] { return requestsTo(kStatusPath) == 1; }));
        shake();
        ASSERT_TRUE(waitForAccount([&] { return dialogOf<SlideShutDownDialog>() != nullptr; }));
    }
    bool hintShown() const { return page->hintCard()->isVisibleTo(page); }
    bool noticeShown() const { return page->noticeCard()->isVisibleTo(page); }

    AccountPage* page = nullptr;
};

TEST_F(AccountPageTest, WithoutThePermissionThereIsNoHintNoNoticeNoDetectorAndNoRequest) {
    users->mayTurnOff = false;
    storeDiscovered();
    answer(kStatusPath, false);
    auto& p = openPage();
    settleRequests();
    EXPECT_FALSE(hintShown());
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(p.shakeDetector(), nullptr);
    shake(40);
    settleRequests();
    EXPECT_EQ(requestsTo(kStatusPath), 0);
    EXPECT_TRUE(vibrator->pulses.empty());
    EXPECT_TRUE(openDialogs().empty());
}

TEST_F(AccountPageTest, TheCardShowsTheUserAndOpensTheProfileWithTheDetectorStopped) {
    users->company.reset();
    auto& p = openPage();
    EXPECT_EQ(p.profileCard()->lines(),
              (QStringList{QStringLiteral("Ada"), QStringLiteral("ada@example.com"), QString()}));
    EXPECT_EQ(p.aboutRow()->params().title, QStringLiteral("About App"));
    EXPECT_FALSE(p.aboutRow()->showsRedDot());
    ASSERT_NE(p.shakeDetector(), nullptr);

    const struct {
        QWidget* control;
        const char* route;
    } taps[] = {{p.profileCard()->tapArea(), "UserProfileRoute"},
                {p.aboutRow()->detector(), "AboutAppRoute"}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.route);
        static_cast<zu_devora_zar::SingleGestureDetector*>(t.control)->tap();
        ASSERT_TRUE(waitForAccount([&] { return pushes->names.back() == QString::fromLatin1(t.route); }));
        EXPECT_EQ(p.shakeDetector(), nullptr);
        shake();  // on the opened page: nothing
        settleRequests();
        EXPECT_EQ(requestsTo(kStatusPath), 0);
        navigator->pop();
        ASSERT_TRUE(waitForAccount([&] { return p.shakeDetector() != nullptr; }));
    }
}

TEST_F(AccountPageTest, FirstVisitShowsTheHintAndTheDiscoveryLeadsToTheSlideDialog) {
    auto& p = openPage();
    ASSERT_TRUE(waitForAccount([&] { return hintShown(); }));
    settleRequests();
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(requestsTo(kStatusPath), 0);  // not asked before the feature is discovered

    shake();
    ASSERT_TRUE(waitForAccount([&] { return dialogOf<HiddenFeatureDialog>() != nullptr; }));
    EXPECT_EQ(vibrator->pulses, std::vector<qint64>{100});
    EXPECT_EQ(requestsTo(kStatusPath), 1);
    EXPECT_TRUE(p.bloc().isDialogShowing());

    dialogOf<HiddenFeatureDialog>()->confirmButton()->tap();
    ASSERT_TRUE(waitForAccount([&] { return dialogOf<SlideShutDownDialog>() != nullptr; }));
    EXPECT_EQ(dialogOf<HiddenFeatureDialog>(), nullptr);
    EXPECT_TRUE(waitForAccount([&] { return !hintShown(); }));
    EXPECT_EQ(storedDiscovered(), true);
    EXPECT_TRUE(p.bloc().isDialogShowing());
    // the system is open: the slide shuts it down
    auto* slideDialog = dialogOf<SlideShutDownDialog>();
    EXPECT_NE(qobject_cast<SlideShutDownView*>(slideDialog->slideView()), nullptr);
    // the card sits at the bottom centre of the window
    const QRect cancelArea(slideDialog->cancelButton()->mapTo(slideDialog, QPoint(0, 0)),
                           slideDialog->cancelButton()->size());
    EXPECT_GT(cancelArea.bottom(), slideDialog->height() - 80);
    EXPECT_NEAR(cancelArea.center().x(), slideDialog->width() / 2, 2);

    dialogOf<SlideShutDownDialog>()->cancelButton()->tap();
    ASSERT_TRUE(waitForAccount([&] { return openDialogs().empty() && !p.bloc().isDialogShowing(); }));
}

TEST_F(AccountPageTest, LaterVisitsAskTheStatusAtStartAndShowTheNoticeWhileShutDown) {
    storeDiscovered();
    answer(kStatusPath, false);
    openPage();
    ASSERT_TRUE(waitForAccount([&] { return noticeShown(); }));
    EXPECT_FALSE(hintShown());
    EXPECT_EQ(requestsTo(kStatusPath), 1);

    // shut down: a shake offers the recovery slide directly
    shake();
    ASSERT_TRUE(waitForAccount([&] { return dialogOf<SlideShutDownDialog>() != nullptr; }));
    EXPECT_EQ(dialogOf<HiddenFeatureDialog>(), nullptr);
    EXPECT_NE(qobject_cast<SlideOpenView*>(dialogOf<SlideShutDownDialog>()->slideView()), nullptr);
}

TEST_F(AccountPageTest, WhileTheSystemIsOpenThereIsNoNotice) {
    storeDiscovered();
    openPage();
    ASSERT_TRUE(waitForAccount([&] { return requestsTo(kStatusPath) == 1; }));
    settleRequests();
    EXPECT_FALSE(noticeShown());
    EXPECT_FALSE(hintShown());
}

TEST_F(AccountPageTest, AShakeWhileADialogIsOpenAsksButOpensNone) {
    storeDiscovered();
    auto& p = openPage();
    ASSERT_TRUE(waitForAccount([&] { return requestsTo(kStatusPath) == 1; }));
    shake();
    ASSERT_TRUE(waitForAccount([&] { return dialogOf<SlideShutDownDialog>() != nullptr; }));
    // the dialog's own bloc asks once as well when it starts
    ASSERT_TRUE(waitForAccount([&] { return requestsTo(kStatusPath) == 3; }));
    settleRequests();
    sensor->now += 10'000;
    shake();
    ASSERT_TRUE(waitForAccount([&] { return requestsTo(kStatusPath) == 4; }));
    settleRequests();
    EXPECT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(vibrator->pulses.size(), 2u);
    EXPECT_TRUE(p.bloc().isDialogShowing());
}

TEST_F(AccountPageTest, PausingTheApplicationStopsTheDetectorAndResumingRestartsIt) {
    auto& p = openPage();
    ASSERT_NE(p.shakeDetector(), nullptr);
    auto* lifecycle = p.lifeCycleListener();
    ASSERT_NE(lifecycle, nullptr);
    lifecycle->handleStateChange(core_module::AppLifecycleState::resumed);
    ASSERT_NE(p.shakeDetector(), nullptr);
    const struct {
        core_module::AppLifecycleState state;
        bool listening;
    } steps[] = {
        {core_module::AppLifecycleState::inactive, false}, {core_module::AppLifecycleState::resumed, true},
        {core_module::AppLifecycleState::paused, false},   {core_module::AppLifecycleState::resumed, true},
        {core_module::AppLifecycleState::detached, false},
    };
    for (const auto& step : steps) {
        lifecycle->handleStateChange(step.state);
        SCOPED_TRACE(static_cast<int>(step.state));
        EXPECT_EQ(p.shakeDetector() != nullptr, step.listening);
    }
    shake();
    EXPECT_TRUE(vibrator->pulses.empty());
}

TEST_F(AccountPageTest, ASuccessfulShutdownClosesTheSlideDialogAfterTwoSecondsAndTheNoticeFollows) {
    ASSERT_NO_FATAL_FAILURE(openShutdownSlide());
    auto* dialog = dialogOf<SlideShutDownDialog>();
    answer(kStatusPath, false);  // from now on the server reports the system shut down
    dialog->slideView()->dragBy(100);
    dialog->slideView()->endDrag();
    ASSERT_TRUE(waitForAccount([&] {
        return dialog->slideView()->status() == core_module::DataLoadingStatus::success;
    })) << "knob "
        << dialog->slideView()->knobContent().toStdString() << ", close requests " << requestsTo(kClosePath)
        << ", status requests " << requestsTo(kStatusPath) << ", toast " << toastText().toStdString();
    EXPECT_EQ(requestsTo(kClosePath), 1);
    EXPECT_EQ(dialog->slideView()->knobContent(), QStringLiteral("success"));
    timers.advance(1999);
    settleAccount();
    EXPECT_NE(dialogOf<SlideShutDownDialog>(), nullptr);
    timers.advance(1);
    ASSERT_TRUE(waitForAccount([&] { return openDialogs().empty(); }));
    ASSERT_TRUE(waitForAccount([&] { return noticeShown(); }));
    EXPECT_EQ(router->stack().size(), 2u);  // the account page stays
    EXPECT_EQ(router->top()->settings().name, QStringLiteral("AccountRoute"));
}

TEST_F(AccountPageTest, CancelDuringTheTwoSecondsLeavesTheAccountPageOpen) {
    ASSERT_NO_FATAL_FAILURE(openShutdownSlide());
    auto* dialog = dialogOf<SlideShutDownDialog>();
    dialog->slideView()->dragBy(100);
    dialog->slideView()->endDrag();
    ASSERT_TRUE(waitForAccount(
        [&] { return dialog->slideView()->status() == core_module::DataLoadingStatus::success; }));
    dialog->cancelButton()->tap();
    ASSERT_TRUE(waitForAccount([&] { return openDialogs().empty(); }));
    timers.advance(5000);
    settleAccount();
    EXPECT_EQ(router->stack().size(), 2u);
    EXPECT_EQ(router->top()->settings().name, QStringLiteral("AccountRoute"));
}

TEST_F(AccountPageTest, AFailedShutdownToastsAndReturnsTheKnob) {
    ASSERT_NO_FATAL_FAILURE(openShutdownSlide());
    refuse(kClosePath, "Enterprise busy");
    auto* slide = dialogOf<SlideShutDownDialog>()->slideView();
    slide->dragBy(60);
    slide->endDrag();
    ASSERT_TRUE(waitForAccount([&] { return requestsTo(kClosePath) == 1 && slide->position() == 8; }));
    EXPECT_EQ(slide->status(), core_module::DataLoadingStatus::initial);
    EXPECT_EQ(slide->label(), QStringLiteral("Slide to Shutdown >>"));
    ASSERT_NE(core_module::detail::currentToast(), nullptr);
    EXPECT_NE(dialogOf<SlideShutDownDialog>(), nullptr);  // open for another try
}

// The detector alone, on scripted readings.
class ShakeDetectorTest : public ::testing::Test {
public:
    std::shared_ptr<ScriptedAccelerometer> sensor = std::make_shared<ScriptedAccelerometer>();
};

TEST_F(ShakeDetectorTest, AShakeIsAboveTwentyFiveAndCountsOncePerTenSeconds) {
    int shakes = 0;
    ShakeDetectorExample detector([&] { ++shakes; }, sensor);
    const struct {
        double x, y, z;
        qint64 advanceMs;
        int expected;
    } readings[] = {
        {25, 0, 0, 0, 0},       // exactly 25 is no shake
        {15, 20, 0, 0, 0},      // 3-4-5: still 25
        {15, 20, 0.1, 0, 1},    // just above
        {30, 0, 0, 9000, 1},    // 9 s later: the same shake
        {30, 0, 0, 999, 1},     // 9.999 s
        {30, 0, 0, 1, 2},       // 10 s after the first
        {0, 0, -40, 10000, 3},  // any direction
    };
    for (const auto& r : readings) {
        sensor->now += r.advanceMs;
        sensor->controller.add({r.x, r.y, r.z});
        settleAccount();
        SCOPED_TRACE(QStringLiteral("%1,%2,%3").arg(r.x).arg(r.y).arg(r.z).toStdString());
        EXPECT_EQ(shakes, r.expected);
    }
    detector.stopListening();
    detector.stopListening();  // again: nothing
    sensor->now += 20000;
    sensor->shake(50);
    settleAccount();
    EXPECT_EQ(shakes, 3);
    EXPECT_FALSE(detector.isListening());
}

// The page in the theme the root view gives: the theme's family, every control framed.
TEST_F(AccountPageTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    const pavu_test::ApplicationThemeScope theme;
    EXPECT_EQ(pavu_test::designSystemReport(openPage()), "");
}

TEST(AccountLoginStateTest, TheLogTextShowsTheFlagsAndNoneOfTheUsersOwnData) {
    AccountLoginState state;
    state.logo = "https://img.example/amina.png";
    state.email = "amina@example.com";
    state.userName = "Amina Otieno";
    state.companyName = "Baraka Traders";
    state.isShutDown = false;
    const QString text = state.toString();
    for (const char* own : {"amina", "Amina", "Baraka"})
        EXPECT_FALSE(text.contains(own)) << text.toStdString();
    EXPECT_TRUE(text.contains("firstShowDialog: true, isShutDown: false, pageStatus: initial"))
        << text.toStdString();
}

}  // namespace
}  // namespace user_module::testing
