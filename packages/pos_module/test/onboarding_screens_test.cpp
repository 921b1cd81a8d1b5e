// The onboarding's screens under the offscreen platform: the assistant's typed messages on a clock
// moved by hand, the panel's steps over the dev server's trees, and the feedback dialog against
// the dev server.
#include "pos_module/src/screen/onboarding/animated_title_content_view.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/entity/onboarding_progress_entity.h"
#include "pos_module/src/screen/onboarding/close_onboarding_event.h"
#include "pos_module/src/screen/onboarding/onboard_ai_like_dialog.h"
#include "pos_module/src/screen/onboarding/onboarding_bloc.h"
#include "pos_module/src/screen/onboarding/onboarding_page.h"
#include "pos_module/src/screen/onboarding/onboarding_steps_page.h"
#include "pos_module/src/screen/onboarding/onboarding_sub_process_view.h"
#include "pos_module/src/screen/onboarding/typewriter_text.h"
#include "pos_module/src/ui/cell/empty_page.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/design_system_audit.h"
#include "tools/devserver/dev_server.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pos_module {
namespace {

using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;
using ScreensJson = nlohmann::ordered_json;

// A scene here carries a single TEXT element. Its text is what the view types as the body and
// later reports as the item's `content`, so the length of `text` decides how far a test must move
// the clock.
OnboardingScene screensScene(int64_t id, const char* status, const char* title, const char* text) {
    OnboardingScene scene;
    scene.sceneId = id;
    scene.sceneTitle = title;
    scene.sceneStatus = status;
    data_module::OnboardingProgressAllProcessesSubProcessesScenesElements element;
    element.elementType = "TEXT";
    element.text = text;
    scene.elements.push_back(element);
    return scene;
}

// Reads the finished list alone. A scene still being typed is not in it, so tests look at
// `typingTitle()` and `typingBody()` for that one.
std::vector<QString> screensTitles(const AnimatedTitleContentView& view) {
    std::vector<QString> titles;
    for (const auto& item : view.shownItems()) titles.push_back(item.title);
    return titles;
}

// Moves the typing clock by the time of `chars` characters.
void screensType(zq_extensions_kit::ManualTimers& clock, int chars) {
    // The amount is counted in `kCharDelay` units and not in milliseconds, so the tests hold when
    // the typing speed changes. The cursor's blinking is measured in the same unit, which is why
    // `kBlinkChars` can simply be added to a number of letters.
    clock.advance(TypewriterText::kCharDelay.count() * chars);
}

// Builds one view at a time on a hand-moved clock and records the two things it reports outwards:
// requests to scroll and close events. Typing moves with `clock`, while the steps between title,
// body and shown list also need the Qt event loop, so the tests alternate `screensType` with
// `spinUntil`.
class AnimatedTitleContentViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The function-local static loads the texts once for this fixture, however many tests run,
        // and keeps the result alive until the process ends.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // `checkList()` hands out shared state that outlives a view. An id left by another test
        // would make a running scene appear at once where typing is expected, hence the clearing
        // both here and in `TearDown`.
        OnboardingBloc::checkList().clear();
        closes = core_module::EventHub::on<CloseOnboardingEvent>().listen(
            [this](const CloseOnboardingEvent& e) { closeEvents.push_back(e.value); });
    }
    void TearDown() override {
        // The listener captures `this`, so it has to be cancelled while the fixture still exists.
        closes.cancel();
        OnboardingBloc::checkList().clear();
    }
    // The view keeps a callback into `scrolls` and timers from `clock`, so it must not outlive the
    // fixture. The tests meet this by holding it in a local variable.
    std::unique_ptr<AnimatedTitleContentView> makeView(std::vector<OnboardingScene> scenes,
                                                       bool allCompleted) {
        auto view = std::make_unique<AnimatedTitleContentView>(
            AnimatedTitleContentView::Params{.scenes = std::move(scenes),
                                             .onScrollToBottom = [this] { ++scrolls; },
                                             .allCompleted = allCompleted,
                                             .timers = clock.factory()});
        view->resize(300, 600);
        view->show();
        // Lets the work queued by building and showing finish, so callers can check the first
        // state directly. It is an EXPECT because an ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(spinPastQueued());
        return view;
    }

    zq_extensions_kit::ManualTimers clock;
    int scrolls = 0;
    core_module::StreamSubscription closes;
    // The inner optional is the event's own value: an entry of `nullopt` means that an event did
    // arrive but carried no value, which differs from an empty vector.
    std::vector<std::optional<bool>> closeEvents;
};

// Follows one running scene through its whole life: title, blinking cursor, body, shown list, and
// then a rebuild that must not type it again.
TEST_F(AnimatedTitleContentViewTest, TheRunningSceneIsTypedTitleFirstThenJoinsTheShownOnes) {
    const std::vector<OnboardingScene> scenes = {screensScene(1, "COMPLETED", "Welcome", "Hello."),
                                                 screensScene(2, "IN_PROGRESS", "Pay", "Take it."),
                                                 screensScene(3, "NOT_STARTED", "Print", "Paper.")};
    auto view = makeView(scenes, false);
    // Scene 2 is being typed and scene 3 has not started, so neither is listed yet.
    EXPECT_EQ(screensTitles(*view), std::vector<QString>{QStringLiteral("Welcome")});
    auto* title = view->typingTitle();
    ASSERT_TRUE(title);
    // The key is built from the scene's zero-based position and not its id: scene id 2 sits at
    // index 1.
    EXPECT_EQ(title->key(), QStringLiteral("title_1"));
    EXPECT_EQ(view->typingBody(), nullptr);

    screensType(clock, 2);
    EXPECT_EQ(title->text(), QStringLiteral("Pa_"));
    // the title's three letters and the cursor's blinking, all but its last beat
    screensType(clock, 1 + TypewriterText::kBlinkChars - 1);
    // So far 2 + 1 + `kBlinkChars` - 1 steps have passed, one short of the 3 + `kBlinkChars` that
    // "Pay" needs. The next single step must finish it, which pins the exact end of the blinking.
    EXPECT_FALSE(title->isFinished());
    screensType(clock, 1);
    EXPECT_TRUE(title->isFinished());
    EXPECT_EQ(title->text(), QStringLiteral("Pay"));
    // The body is created through the event loop after the title ends, so moving the clock is not
    // enough and the loop has to be spun.
    ASSERT_TRUE(spinUntil([&] { return view->typingBody() != nullptr; }));
    EXPECT_EQ(view->typingBody()->key(), QStringLiteral("body_1"));
    EXPECT_EQ(scrolls, 1);

    // "Take it." has 8 characters, followed by the same blinking as the title.
    screensType(clock, 8 + TypewriterText::kBlinkChars);
    ASSERT_TRUE(spinUntil([&] { return view->typingTitle() == nullptr; }));
    EXPECT_EQ(screensTitles(*view), (std::vector<QString>{QStringLiteral("Welcome"), QStringLiteral("Pay")}));
    EXPECT_EQ(view->shownItems().back().content, QStringLiteral("Take it."));
    // The id is recorded once the scene is fully typed. This is what keeps the rebuild below from
    // typing it again, as the scene's status is still IN_PROGRESS there.
    EXPECT_TRUE(OnboardingBloc::checkList().contains(2));
    // Scene 3 is still NOT_STARTED, so the end of scene 2 is not the end of the tour.
    EXPECT_FALSE(view->finishButton()->isVisibleTo(view.get()));
    // One scroll came with the finished title, and the body's completion brought two more.
    EXPECT_EQ(scrolls, 3);
    // Nothing may stay scheduled once the typing is over. A timer left behind would show up in
    // this count.
    EXPECT_EQ(clock.pending(), 0u);

    // built again with the same scenes: the typed one is shown at once
    view->setScenes(scenes, false);
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(screensTitles(*view), (std::vector<QString>{QStringLiteral("Welcome"), QStringLiteral("Pay")}));
    EXPECT_EQ(view->typingTitle(), nullptr);
    EXPECT_EQ(clock.pending(), 0u);
}

// Covers the ways to the end of the tour in which nothing is left to type, then the button's
// effect.
TEST_F(AnimatedTitleContentViewTest, TheEndOfTheTourShowsFinishTourAndScrollsDown) {
    struct Case {
        const char* name;
        std::vector<OnboardingScene> scenes;
        bool allCompleted;
        std::set<int64_t> checkList;
        std::vector<QString> shown;
    };
    // In the second case scene 2 is running and its id is not in the check list, so on its own it
    // would be typed. `allCompleted` overrides that: all three scenes are listed at once and the
    // button appears.
    const std::vector<Case> cases = {
        {"every scene completed",
         {screensScene(1, "COMPLETED", "A", "a"), screensScene(2, "COMPLETED", "B", "b")},
         false,
         {1},
         {QStringLiteral("A"), QStringLiteral("B")}},
        {"skipped after the running scene",
         {screensScene(1, "COMPLETED", "A", "a"), screensScene(2, "IN_PROGRESS", "B", "b"),
          screensScene(3, "SKIPPED", "C", "c")},
         true,
         {3},
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before `makeView`, since the view decides what to type while it is being built.
        OnboardingBloc::checkList() = c.checkList;
        scrolls = 0;
        auto view = makeView(c.scenes, c.allCompleted);
        EXPECT_EQ(screensTitles(*view), c.shown);
        EXPECT_EQ(view->typingTitle(), nullptr);
        ASSERT_TRUE(view->finishButton()->isVisibleTo(view.get()));
        EXPECT_EQ(view->finishButton()->accessibleName(), QStringLiteral("Finish Tour"));
        // A lower bound, because the number of scroll requests made while building is not part of
        // what this test fixes.
        EXPECT_GE(scrolls, 1);
    }
    auto view = makeView({screensScene(1, "COMPLETED", "A", "a")}, false);
    // The list still holds what the last case left, so it is replaced before the scenes are handed
    // over again. This time the button is expected after `setScenes` and not after construction.
    OnboardingBloc::checkList() = {1};
    view->setScenes({screensScene(1, "COMPLETED", "A", "a")}, false);
    ASSERT_TRUE(spinUntil([&] { return view->finishButton()->isVisibleTo(view.get()); }));
    view->finishButton()->tap();
    ASSERT_TRUE(spinUntil([&] { return !closeEvents.empty(); }));
    // Exactly one event is expected from one tap, and it carries no value.
    EXPECT_EQ(closeEvents, (std::vector<std::optional<bool>>{std::nullopt}));
}

// Checks that progress arriving in the middle of a title drops the unfinished typing and starts
// the next scene from nothing.
TEST_F(AnimatedTitleContentViewTest, ANewSceneRestartsTheTypingAndTheLastOneEndsTheTour) {
    std::vector<OnboardingScene> scenes = {screensScene(1, "IN_PROGRESS", "One", "1"),
                                           screensScene(2, "NOT_STARTED", "Two", "2")};
    auto view = makeView(scenes, false);
    ASSERT_TRUE(view->typingTitle());
    // One letter of "One" is typed, so the first title is certainly unfinished when the new scenes
    // arrive.
    screensType(clock, 1);
    // the progress moved on while the first was typed
    scenes[0].sceneStatus = "COMPLETED";
    scenes[1].sceneStatus = "IN_PROGRESS";
    view->setScenes(scenes, false);
    // Waits for the key to move from `title_0` to `title_1`. Testing for a non-null title alone
    // could pass on the old one.
    ASSERT_TRUE(spinUntil([&] { return view->typingTitle() && view->typingTitle()->key() == "title_1"; }));
    // The bare cursor shows that the letter typed for the first title was not carried over.
    EXPECT_EQ(view->typingTitle()->text(), QStringLiteral("_"));
    screensType(clock, 3 + TypewriterText::kBlinkChars);
    ASSERT_TRUE(spinUntil([&] { return view->typingBody() != nullptr; }));
    // The body "2" is one character long. The button then appears although the scene's status is
    // IN_PROGRESS and `allCompleted` is false, because the last scene has been typed.
    screensType(clock, 1 + TypewriterText::kBlinkChars);
    ASSERT_TRUE(spinUntil([&] { return view->finishButton()->isVisibleTo(view.get()); }));
    // "One" is listed in full even though its typing was cut off after a single letter: its new
    // COMPLETED status is enough.
    EXPECT_EQ(screensTitles(*view), (std::vector<QString>{QStringLiteral("One"), QStringLiteral("Two")}));
}

// The sub-process row: which one it shows, its counter, icon and colour.
TEST(OnboardingSubProcessViewTest, TheRowShowsTheRunningStepWithItsCounterAndStatusIcon) {
    // The ids play no part in the expectations. The row is chosen by status and by position in the
    // list.
    const auto sub = [](int64_t id, const char* name, const char* status) {
        OnboardingSubProcess s;
        s.subProcessId = id;
        s.subProcessName = name;
        s.subProcessStatus = status;
        return s;
    };
    // `params` holds either a list in `subProcesses` or a single `subProcess`, and the counter is
    // expected just for a list with entries.
    struct Case {
        const char* name;
        OnboardingSubProcessView::Params params;
        QString shown;
        QString counter;
        QString icon;
        QRgb color;
    };
    // With a list, the row takes the IN_PROGRESS entry and counts its position: B is second of
    // four, so "2/4". With none running it falls back to the last entry, giving "2/2" for two. An
    // empty list gives no name and no counter, with the same red cross and grey as a SKIPPED step.
    const std::vector<Case> cases = {
        {"the running one of four",
         {.subProcesses = std::vector{sub(1, "A", "COMPLETED"), sub(2, "B", "IN_PROGRESS"),
                                      sub(3, "C", "NOT_STARTED"), sub(4, "D", "NOT_STARTED")}},
         "B",
         "2/4",
         "images/icon_spinner_gap.svg",
         0xFF7248FB},
        {"none running: the last, counted full",
         {.subProcesses = std::vector{sub(1, "A", "COMPLETED"), sub(2, "B", "SKIPPED")}},
         "B",
         "2/2",
         "images/icon_x_red.svg",
         0xFF8F959E},
        {"one sub-process has no counter",
         {.subProcess = sub(1, "A", "COMPLETED")},
         "A",
         "",
         "images/icon_check.svg",
         0xFF1F2329},
        {"not started",
         {.subProcess = sub(1, "A", "NOT_STARTED")},
         "A",
         "",
         "images/icon_hourglass.svg",
         0xFF8F959E},
        {"an empty list",
         {.subProcesses = std::vector<OnboardingSubProcess>{}},
         "",
         "",
         "images/icon_x_red.svg",
         0xFF8F959E},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnboardingSubProcessView view(c.params);
        EXPECT_EQ(view.name(), c.shown);
        EXPECT_EQ(view.counterText(), c.counter);
        EXPECT_EQ(view.iconName(), c.icon);
        EXPECT_EQ(view.textColor(), QColor::fromRgba(c.color));
        // None of the cases sets `showArrow`, so the arrow must not exist at all, as opposed to
        // being hidden.
        EXPECT_EQ(view.arrow(), nullptr);
    }
    int taps = 0;
    OnboardingSubProcessView tapped(
        {.subProcess = sub(1, "A", "COMPLETED"), .onTap = [&] { ++taps; }, .showArrow = true});
    EXPECT_NE(tapped.arrow(), nullptr);
    EXPECT_TRUE(tapped.tap());
    // Checked without spinning the event loop, so `onTap` has to run inside `tap()` itself.
    EXPECT_EQ(taps, 1);
}

// The panel over the dev server's trees.
class OnboardingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // server. The address used below is read after the start.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        OnboardingBloc::checkList().clear();
    }
    // Runs while `page` and `clock` still exist, so the bloc is closed before the widgets that use
    // it are destroyed. `bloc` is null if the test never got as far as `open()`.
    void TearDown() override {
        if (bloc) bloc->close();
        OnboardingBloc::checkList().clear();
    }
    // Opens the panel on a chosen tree. The prepared answer must be in place before the bloc and
    // the page exist, or the first reading could get the server's own data.
    void open(const ScreensJson& tree) {
        server.addFault({.method = "GET",
                         .path = "/api/ai/onboarding/process",
                         .body = ScreensJson{{"code", "1"}, {"message", "ok"}, {"info", tree}}.dump()});
        bloc = std::make_shared<OnboardingBloc>(OnboardingBlocOptions{
            .api = api, .userOnboardingFlag = [] { return std::optional<int64_t>(1); }});
        page =
            std::make_unique<OnboardingPage>(OnboardingPage::Params{.bloc = bloc, .timers = clock.factory()});
        page->resize(OnboardingPage::kWidth, 700);
        page->show();
        // `isOnboarding` has no value until the reading is in, so this marks the loaded state. An
        // ASSERT leaves just this helper and not the calling test; `page` is already built by
        // then, so the caller never meets a null pointer.
        ASSERT_TRUE(spinUntil([&] { return bloc->state().isOnboarding.has_value(); }));
        ASSERT_TRUE(spinPastQueued());
    }
    // Parses the file anew on each call, so a test may change its copy freely. A missing file ends
    // in a parse exception and not in an empty tree.
    static ScreensJson seedTree() {
        std::ifstream in(devserver::DevServer::defaultSeedDir() / "onboarding_progress.json");
        return ScreensJson::parse(in);
    }

    // Members are destroyed in reverse order: the page goes first, then the clock that drives its
    // timers, then the bloc, the service and the server. Keep this order when adding members.
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<OnboardingBloc> bloc;
    zq_extensions_kit::ManualTimers clock;
    std::unique_ptr<OnboardingPage> page;
};

TEST_F(OnboardingPanelTest, TheBarColoursEachProcessAndSkipShowsWhileTheFlowRuns) {
    open(seedTree());
    // the download completed by the reading, the retail flow started
    ASSERT_TRUE(spinUntil([&] { return page->steps()->skipLink()->isVisibleTo(page.get()); }));
    auto* steps = page->steps();
    EXPECT_EQ(steps->processName(), QStringLiteral("Your first sale"));
    QColor half = QColor::fromRgba(0xFF7248FB);
    // `QColor` compares 16 bits per channel. An alpha of 0.5 is stored as 32768, while the byte
    // 128 would become 32896, so the expected colour must be made with `setAlphaF` to be equal.
    half.setAlphaF(0.5);
    // The two processes already done are drawn at half strength and the current one in full.
    EXPECT_EQ(steps->segmentColors(), (QList<QColor>{half, half, QColor::fromRgba(0xFF7248FB)}));
    EXPECT_EQ(steps->segmentToolTips(),
              (QStringList{QStringLiteral("Set up your store"), QStringLiteral("Install the POS"),
                           QStringLiteral("Your first sale")}));
    EXPECT_EQ(steps->currentSubProcess()->name(), QStringLiteral("Choose products"));
    // The first of four sub-processes is running, and the unfolded list has a row for each of the
    // four.
    EXPECT_EQ(steps->currentSubProcess()->counterText(), QStringLiteral("1/4"));
    EXPECT_EQ(steps->expandedRows().size(), 4u);
    ASSERT_TRUE(spinUntil([&] { return steps->scenes()->typingTitle() != nullptr; }));
    EXPECT_EQ(steps->scenes()->typingTitle()->key(), QStringLiteral("title_0"));

    // the arrow unfolds the list over 250 ms, forwards then back
    EXPECT_FALSE(steps->isExpanded());
    // The expanded flag, the duration and the direction are read right after the tap, so the test
    // does not wait for the animation, which runs in real time and not on `clock`.
    steps->currentSubProcess()->tap();
    EXPECT_TRUE(steps->isExpanded());
    EXPECT_FALSE(steps->hasScroll());
    EXPECT_EQ(steps->expandAnimation()->duration(), OnboardingStepsPage::kExpandMs);
    EXPECT_EQ(steps->expandAnimation()->direction(), QAbstractAnimation::Forward);

    // Skip: the flow ends at once and the link goes
    static_cast<zu_devora_zar::SingleGestureDetector*>(steps->skipLink())->tap();
    // Read without spinning, so the state changes on the tap itself and does not wait for the
    // server's answer.
    EXPECT_EQ(bloc->state().allCompleted, true);
    EXPECT_FALSE(steps->isExpanded());
    ASSERT_TRUE(spinUntil([&] { return !steps->skipLink()->isVisibleTo(page.get()); }));
    // Once skipped, the last process takes the same half-strength colour as the finished ones.
    EXPECT_EQ(steps->segmentColors().back(), half);
    // The request leaves asynchronously, so the server's log is polled. Its body must name the
    // process that was skipped, here 203, and nothing else.
    ASSERT_TRUE(spinUntil([&] {
        for (const auto& r : server.requests())
            if (r.path == "/api/ai/onboarding/skip") return r.body == R"({"processId":203})";
        return false;
    }));

    // the close icon asks the dashboard to toggle the panel
    std::vector<std::optional<bool>> closeEvents;
    auto closes = core_module::EventHub::on<CloseOnboardingEvent>().listen(
        [&](const CloseOnboardingEvent& e) { closeEvents.push_back(e.value); });
    page->closeButton()->tap();
    ASSERT_TRUE(spinUntil([&] { return !closeEvents.empty(); }));
    EXPECT_EQ(closeEvents.front(), std::nullopt);
    // The listener refers to the local `closeEvents`, so it is cancelled before that vector goes
    // out of scope.
    closes.cancel();
}

TEST_F(OnboardingPanelTest, AnEmptyTreeShowsNoNameNoSkipAndNothingBelow) {
    auto tree = seedTree();
    // Just the process list is emptied. The rest of the tree stays as in the seed, so the reading
    // itself still succeeds.
    tree["allProcesses"] = ScreensJson::array();
    open(tree);
    auto* steps = page->steps();
    EXPECT_EQ(steps->processName(), QString());
    EXPECT_FALSE(steps->skipLink()->isVisibleTo(page.get()));
    EXPECT_TRUE(steps->segmentColors().isEmpty());
    EXPECT_TRUE(steps->expandedRows().empty());
    // The row widget exists even without data and shows an empty name, so callers need no null
    // check for it.
    EXPECT_EQ(steps->currentSubProcess()->name(), QString());
    EXPECT_TRUE(steps->scenes()->shownItems().empty());
    EXPECT_EQ(steps->scenes()->typingTitle(), nullptr);
}

TEST_F(OnboardingPanelTest, TheTypedMessagesScrollThePanelToItsEnd) {
    open(seedTree());
    auto* steps = page->steps();
    EXPECT_EQ(steps->scrollAnimation()->duration(), OnboardingStepsPage::kScrollMs);
    ASSERT_TRUE(spinUntil([&] { return steps->scenes()->typingTitle() != nullptr; }));
    int starts = 0;
    // Counts changes into Running and not every state change, as the animation also signals when
    // it stops. It is connected before the clock moves so that the first start cannot be missed.
    QObject::connect(
        steps->scrollAnimation(), &QAbstractAnimation::stateChanged, page.get(),
        [&](QAbstractAnimation::State state) { starts += state == QAbstractAnimation::Running; });
    // Enough time for the first scene's title and its blinking. The 16 depends on the seed's text,
    // so a longer first title there needs a larger number.
    screensType(clock, 16 + TypewriterText::kBlinkChars);
    ASSERT_TRUE(spinUntil([&] { return starts == 1; }));
    // The target is compared with the scroll bar's present maximum, so the animation must aim at
    // the end of the content as it is after the title was typed.
    EXPECT_EQ(steps->scrollAnimation()->endValue().toInt(), steps->verticalScrollBar()->maximum());
}

// The feedback dialog over the root navigator of a shown window, against the dev server.
class ScreensUser : public testing::UserOpenServiceStub {
public:
    service_module::OpenUser openUser() const override {
        service_module::OpenUser user;
        // This id and the store name below reappear as `retailId` and `retailName` in the submit
        // test's expected body.
        user.storeId = 311;
        return user;
    }
    QString storeName() const override { return QStringLiteral("Main Street"); }
};

// Gives the dialog what it looks up at run time: a navigator over a shown window and a user
// service, both through `DI`. The registrations, the toast and the loading indicator are shared by
// the whole process, so setup and teardown reset them around each test.
class OnboardAiLikeDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        window.resize(900, 700);
        window.show();
        // The router needs its host before the first route is pushed. `HomeRoute` then stays at
        // the bottom of the stack, and `dialogOpen()` relies on that.
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::DI::registerSingleton<service_module::UserOpenService>(std::make_shared<ScreensUser>());
        // A toast from an earlier test would be read by `toastText()` as this test's own. Deleting
        // a null pointer does nothing, so no check is needed.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<service_module::UserOpenService>();
        core_module::ToastUtils::dismissLoading();
    }

    OnboardAiLikeDialog* show(bool liked) {
        // A closed dialog may still be a child of the window until its deferred deletion runs.
        // Without this, `findChild` below could return the previous dialog when a test opens two
        // in a row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // dialogs closed before
        OnboardAiLikeDialog::Params params{.startDateTime = QDateTime(QDate(2026, 3, 1), QTime(0, 0, 0)),
                                           .endDateTime = QDateTime(QDate(2026, 3, 7), QTime(23, 59, 59)),
                                           .liked = liked,
                                           .kpiSummary = QStringLiteral("summary"),
                                           .kpiAnalysis = QStringLiteral("analysis"),
                                           .salesTrendAnalysis = QStringLiteral("trend"),
                                           .productSalesAnalysis = QStringLiteral("products"),
                                           .callback = [this] { ++callbacks; },
                                           .api = api};
        auto showing = OnboardAiLikeDialog::show(std::move(params));
        (void)showing;
        OnboardAiLikeDialog* dialog = nullptr;
        EXPECT_TRUE(
            spinUntil([&] { return (dialog = window.findChild<OnboardAiLikeDialog*>()) != nullptr; }));
        // Null if the dialog did not appear in time, so each caller asserts on the result before
        // using it.
        return dialog;
    }
    // Keeps the order of arrival, so `back()` is the latest submit.
    std::vector<devserver::RecordedRequest> submits() const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& r : server.requests())
            if (r.path == "/api/ai/ai-pos-home-feedback/submit") found.push_back(r);
        return found;
    }
    // Needs `categoryList()` to be non-null, so callers wait for the categories to load first.
    static QStringList categoryNames(OnboardAiLikeDialog* dialog) {
        QStringList names;
        for (auto* row : dialog->categoryList()->findChildren<zu_devora_zar::SingleGestureDetector*>(
                 QStringLiteral("aiLikeCategory")))
            names << row->accessibleName();
        return names;
    }
    static QString toastText() {
        auto* toast = core_module::detail::currentToast();
        // An empty text instead of a failure lets `spinUntil` poll this before the toast exists.
        if (!toast) return {};
        // A toast may be a label itself or a container of labels. For a container the texts are
        // joined without a separator.
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        QStringList texts;
        for (auto* label : toast->findChildren<QLabel*>()) texts << label->text();
        return texts.join(QString());
    }
    static void tapButton(QWidget* button) {
        // The cast is unchecked, so pass nothing but a `ButtonBox`. A refused tap fails here, but
        // the ASSERT returns from this helper alone and the test goes on.
        ASSERT_TRUE(static_cast<core_module::detail::ButtonBox*>(button)->gestureDetector()->tap());
    }
    // `HomeRoute` accounts for one entry, and anything above it is the dialog.
    bool dialogOpen() const { return root->stack().size() > 1; }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    QWidget window;
    // Declared after `window`, so the router is released before the widget that hosts it.
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
    int callbacks = 0;
};

TEST_F(OnboardAiLikeDialogTest, ALikeAndADislikeOfferTheirOwnCategories) {
    struct Case {
        bool liked;
        const char* title;
        const char* type;
        QStringList names;
    };
    const Case cases[] = {
        {true,
         "Tell us what you liked",
         "1",
         {QStringLiteral("Accurate numbers"), QStringLiteral("Useful advice"),
          QStringLiteral("Clear wording")}},
        {false,
         "Tell us what needs improvement",
         "2",
         {QStringLiteral("Wrong numbers"), QStringLiteral("Too vague")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // `front()` below must be this dialog's own category request and not the one from the
        // previous round.
        server.clearRequests();
        auto* dialog = show(c.liked);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->box()->width(), OnboardAiLikeDialog::kWidth);
        EXPECT_EQ(dialog->header()->titleView()->text(), QString::fromUtf8(c.title));
        ASSERT_TRUE(spinUntil([&] { return dialog->categoryList() != nullptr; }));
        EXPECT_EQ(categoryNames(dialog), c.names);
        EXPECT_EQ(server.requests().front().query.at("feedbackType"), c.type);
        EXPECT_FALSE(dialog->isSubmitActive());
        tapButton(dialog->cancelButton());
        // The first dialog has to leave the stack before the next round opens another, or the
        // following wait on `dialogOpen()` would mix the two.
        ASSERT_TRUE(spinUntil([&] { return !dialogOpen(); }));
    }
}

TEST_F(OnboardAiLikeDialogTest, AFailedReadShowsTheEmptyPage) {
    server.addFault({.method = "GET", .path = "/api/ai/ai-pos-home-feedback/categories", .status = 500});
    auto* dialog = show(true);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(spinUntil([&] { return dialog->emptyPage() != nullptr; }));
    EXPECT_EQ(static_cast<EmptyPage*>(dialog->emptyPage())->content(),
              QStringLiteral("Nothing to see here."));
    // The empty page replaces both the list and the loading indicator, so a failed read must not
    // leave the indicator running.
    EXPECT_EQ(dialog->categoryList(), nullptr);
    EXPECT_EQ(dialog->loadingIndicator(), nullptr);
}

TEST_F(OnboardAiLikeDialogTest, SubmitSendsTheChosenCategoriesThanksAndCloses) {
    auto* dialog = show(true);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(spinUntil([&] { return dialog->categoryList() != nullptr; }));
    // nothing chosen: nothing sent, nothing shown
    dialog->onConfirm();
    // `onConfirm` is called directly, bypassing the inactive button, so the dialog's own check for
    // an empty choice is what is tested.
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    dialog->toggleCategory(2);
    dialog->toggleCategory(0);
    dialog->toggleCategory(1);
    dialog->toggleCategory(1);  // unticked again
    // The ids follow the order of ticking and not the order on screen: index 2 gives "13", then
    // index 0 gives "11". Index 1 was ticked twice and so drops out.
    EXPECT_EQ(dialog->chosenIds(), (std::vector<std::string>{"13", "11"}));
    EXPECT_TRUE(dialog->isSubmitActive());
    dialog->remarkField()->setPlainText(QStringLiteral("Spot on"));

    // a refusal keeps the dialog open with the server's message
    server.addFault({.method = "POST",
                     .path = "/api/ai/ai-pos-home-feedback/submit",
                     .body = R"({"code":"500","message":"Try again later","info":null})",
                     .times = 1});
    tapButton(dialog->submitButton());
    // The refusal is prepared for one request, so the second submit reaches the server's normal
    // handling.
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Try again later"); }));
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(dialogOpen());
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    // past the button's tap guard
    static_cast<core_module::detail::ButtonBox*>(dialog->submitButton())->gestureDetector()->setClock([] {
        return std::chrono::milliseconds(1'000'000'000);
    });
    tapButton(dialog->submitButton());
    ASSERT_TRUE(spinUntil([&] { return !dialogOpen(); }));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(toastText(), QStringLiteral("Thank you for your feedback!"));
    const auto sent = submits();
    // The refused submit is recorded too, so two are expected, and the last is the one that
    // succeeded.
    ASSERT_EQ(sent.size(), 2u);
    // Both sides are parsed, so spacing does not matter. `ordered_json` keeps objects as
    // sequences, so the order of the keys is compared as well, along with the order of
    // `categoryIds`.
    EXPECT_EQ(ScreensJson::parse(sent.back().body),
              ScreensJson::parse(R"({"retailId":311,"retailName":"Main Street","categoryIds":["13","11"],
                  "remark":"Spot on","queryStartDate":"2026-03-01 00:00:00","queryEndDate":"2026-03-07 23:59:59",
                  "pavuAnalysis":{"kpiSummary":"summary","kpiAnalysis":"analysis","salesTrend":"trend",
                  "productSales":"products"},"feedbackType":1})"));
}

// The onboarding panel of the shipped tree and the feedback dialog in the theme the root view gives
// the application.
TEST_F(OnboardingPanelTest, ThePanelDrawsInTheThemeFontWithFramedControls) {
    // Must exist before the page is built so that its widgets are created under the theme, and
    // must stay in scope until the report is taken.
    const pavu_test::ApplicationThemeScope theme;
    open(seedTree());
    ASSERT_TRUE(spinUntil([&] { return page->steps()->skipLink()->isVisibleTo(page.get()); }));
    ASSERT_TRUE(spinPastQueued());
    // Comparing the report itself, and not a flag, makes a failure print what was found.
    EXPECT_EQ(pavu_test::designSystemReport(*page), "");
}

TEST_F(OnboardAiLikeDialogTest, TheDialogDrawsInTheThemeFontWithFramedControls) {
    const pavu_test::ApplicationThemeScope theme;
    auto* dialog = show(false);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(spinUntil([&] { return dialog->categoryList() != nullptr; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(*dialog), "");
    // Closes the dialog while the theme scope and the registered navigator are still there.
    tapButton(dialog->cancelButton());
    ASSERT_TRUE(spinUntil([&] { return !dialogOpen(); }));
}

}  // namespace
}  // namespace pos_module
