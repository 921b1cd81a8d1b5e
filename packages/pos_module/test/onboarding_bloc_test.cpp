// The onboarding's state holders against the dev server's progress trees: the retail flow read,
// started, advanced and skipped, and the assistant's choice of the scenes it shows and types.
#include "pos_module/src/screen/onboarding/onboarding_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "data_module/src/entity/onboarding_progress_entity.h"
#include "pos_module/src/api/onboarding_api.h"
#include "pos_module/src/screen/onboarding/animated_title_content_bloc.h"
#include "pos_module/src/screen/onboarding/close_onboarding_event.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "pos_module/test/event_loop_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pos_module {
namespace {

using OnboardingJson = nlohmann::ordered_json;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// requestsTo() compares these with the recorded path for equality. The query is kept apart from
// the path, so the type sent with the reading is checked through query and not here.
const char* const kProcessPath = "/api/ai/onboarding/process";
const char* const kUpdatePath = "/api/ai/onboarding/updateProgressApp";
const char* const kSkipPath = "/api/ai/onboarding/skip";

// Parsed anew on each call, so a test may change its tree freely without touching the next one. A
// file that cannot be read makes the parse throw, which fails the test at once.
OnboardingJson onboardingSeedTree() {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "onboarding_progress.json");
    return OnboardingJson::parse(in);
}

// The shipped tree once the download is done and the first step of the retail flow is running.
OnboardingJson onboardingRunningTree() {
    auto tree = onboardingSeedTree();
    auto& processes = tree["allProcesses"];
    // The places are fixed by the seed: index 1 is the download and index 2 the retail flow. A
    // change of their order in the seed file breaks this function and the cases that index the
    // same way.
    processes[1]["processStatus"] = "COMPLETED";
    processes[2]["processStatus"] = "IN_PROGRESS";
    // The flow, its first sub-process and that sub-process's scene are set together, so a bloc
    // reading this tree finds the flow already running and sends no update of its own.
    processes[2]["subProcesses"][0]["subProcessStatus"] = "IN_PROGRESS";
    processes[2]["subProcesses"][0]["scenes"][0]["sceneStatus"] = "IN_PROGRESS";
    return tree;
}

// Wraps a tree as the server's answer, with the tree under "info". The nested braces become a JSON
// object, not an array, because each inner pair begins with a string.
std::string onboardingEnvelope(const OnboardingJson& tree) {
    OnboardingJson envelope = {{"code", "1"}, {"message", "ok"}, {"info", tree}};
    return envelope.dump();
}

// "sub:status" of the retail flow's sub-processes and "scene:status" of its scenes, in order.
struct OnboardingFlowStatuses {
    std::string flow;
    std::vector<std::string> subProcesses;
    std::vector<std::string> scenes;
};

// Flattens the state into plain strings that a test can compare in one line. A missing tree, an
// unset list and an empty list all give an empty result instead of a failure, which the empty tree
// case relies on.
OnboardingFlowStatuses onboardingStatusesOf(const OnboardingState& state) {
    OnboardingFlowStatuses statuses;
    const auto& tree = state.onboardingProgressEntity;
    if (!tree || !tree->allProcesses.isSet() || tree->allProcesses->empty()) return statuses;
    // The retail flow is taken as the last process, not as index 2, so this still finds it when a
    // case removes the first process and leaves two.
    const auto& flow = tree->allProcesses->back();
    statuses.flow = flow.processStatus;
    for (const auto& sub : flow.subProcesses.value_or(
             data_module::List<data_module::OnboardingProgressAllProcessesSubProcesses>{}))
        statuses.subProcesses.push_back(sub.subProcessStatus);
    // These scenes come from the flow's own flat list, while the tests edit the scenes nested in
    // the sub-processes. The comparison therefore also checks that the bloc carries nested
    // statuses over to the flat list.
    for (const auto& scene : flow.subScenes.value_or(data_module::List<OnboardingScene>{}))
        statuses.scenes.push_back(scene.sceneStatus);
    return statuses;
}

// Gives each test its own dev server, client and record of close events. The bloc is made later by
// startBloc(), so that a test can first prepare the answers it will read.
class OnboardingBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        // The check list is static and outlives any bloc. It is emptied before and after each test
        // so that ids of one test do not decide what another one shows.
        OnboardingBloc::checkList().clear();
        // Listens before any bloc exists, so a close event fired during the very first reading is
        // recorded too.
        closes = core_module::EventHub::on<CloseOnboardingEvent>().listen(
            [this](const CloseOnboardingEvent& event) { closeEvents.push_back(event.value); });
    }
    void TearDown() override {
        // The listener writes to closeEvents, which is destroyed before the subscription, so it is
        // cancelled here while both still live.
        closes.cancel();
        // The bloc is null if the test stopped before startBloc(). Tests that loop over cases have
        // already closed their last bloc, so close() has to bear a second call.
        if (bloc) bloc->close();
        OnboardingBloc::checkList().clear();
    }

    // Uses a fault without an error status as a canned answer to the reading. It must be added
    // before startBloc(), which reads the tree straight away.
    void serveTree(const OnboardingJson& tree) {
        server.addFault({.method = "GET", .path = kProcessPath, .body = onboardingEnvelope(tree)});
    }
    // A bloc over the served tree, once its first reading arrived.
    void startBloc(int64_t userFlag = 1) {
        // The flag goes through the member because the bloc keeps the callback and may call it
        // after this function has returned, when the parameter is gone.
        flag = userFlag;
        bloc = std::make_shared<OnboardingBloc>(OnboardingBlocOptions{
            .api = api, .userOnboardingFlag = [this] { return std::optional<int64_t>(flag); }});
        // isOnboarding has no value until the first reading has ended, and a failed reading sets
        // it too, so this wait serves both outcomes. ASSERT_TRUE needs a function returning void,
        // which is why the bloc is handed over through the member.
        ASSERT_TRUE(spinUntil([&] { return bloc->state().isOnboarding.has_value(); }));
    }
    // Copies the matching requests in the order recorded, so front() is the first one since the
    // last clearRequests().
    std::vector<devserver::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == path) found.push_back(request);
        return found;
    }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<OnboardingBloc> bloc;
    int64_t flag = 1;
    core_module::StreamSubscription closes;
    std::vector<std::optional<bool>> closeEvents;
};

// Runs on the dev server's own tree, with no canned answer. The bloc completes the download
// process and starts the flow by itself; the user flag changes whether the assistant is seen, not
// this progress.
TEST_F(OnboardingBlocTest, ReadingTheShippedTreeStartsTheRetailFlowFromTheDownload) {
    struct Case {
        const char* name;
        int64_t userFlag;
        bool isOnboarding;
    };
    const Case cases[] = {{"a user in onboarding sees the assistant", 1, true},
                          {"any other flag keeps it hidden, though the download completes", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would find the first case's update and reading and pass or
        // fail on them.
        server.clearRequests();
        startBloc(c.userFlag);
        const auto& state = bloc->state();
        EXPECT_EQ(state.isOnboarding, c.isOnboarding);
        EXPECT_EQ(state.allCompleted, false);
        const auto& processes = *state.onboardingProgressEntity->allProcesses;
        EXPECT_EQ(processes[1].processStatus, "COMPLETED");
        const auto statuses = onboardingStatusesOf(state);
        EXPECT_EQ(statuses.flow, "IN_PROGRESS");
        EXPECT_EQ(statuses.subProcesses,
                  (std::vector<std::string>{"IN_PROGRESS", "NOT_STARTED", "NOT_STARTED", "NOT_STARTED"}));
        EXPECT_EQ(statuses.scenes,
                  (std::vector<std::string>{"IN_PROGRESS", "NOT_STARTED", "NOT_STARTED", "NOT_STARTED"}));
        std::vector<int64_t> ids;
        for (const auto& scene : *processes[2].subScenes) ids.push_back(scene.sceneId);
        // The four sub-processes have one scene each, so the flat list holds one id per
        // sub-process, in their order.
        EXPECT_EQ(ids, (std::vector<int64_t>{60311, 60321, 60331, 60341}));
        // The new statuses are in the state before the update needs to have reached the server, so
        // the request is waited for separately.
        ASSERT_TRUE(spinUntil([&] { return !requestsTo(kUpdatePath).empty(); }));
        EXPECT_EQ(requestsTo(kUpdatePath).front().body, R"({"sceneId":"60201"})");
        const auto reads = requestsTo(kProcessPath);
        // One reading per bloc: the update sent after it has not caused another by this point.
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads.front().query.at("type"), "RETAIL");
        bloc->close();
    }
}

TEST_F(OnboardingBlocTest, ReadingDecidesTheAssistantTheCheckListAndTheSkippedEnd) {
    struct Case {
        const char* name;
        std::function<void(OnboardingJson&)> change;
        bool isOnboarding;
        bool allCompleted;
        std::vector<std::string> scenes;
        std::set<int64_t> checkList;
    };
    // Each change edits a fresh seed tree, and the fields after it are the state expected from
    // reading the result.
    const std::vector<Case> cases = {
        {"two processes never start by themselves",
         [](OnboardingJson& t) { t["allProcesses"].erase(0); },
         false,
         false,
         {"NOT_STARTED", "NOT_STARTED", "NOT_STARTED", "NOT_STARTED"},
         {}},
        {"completed scenes enter the check list",
         [](OnboardingJson& t) {
             // Replaces the whole tree, so references into it may be taken only after this line.
             t = onboardingRunningTree();
             auto& subs = t["allProcesses"][2]["subProcesses"];
             subs[0]["subProcessStatus"] = "COMPLETED";
             subs[0]["scenes"][0]["sceneStatus"] = "COMPLETED";
             subs[1]["subProcessStatus"] = "IN_PROGRESS";
             // Scene 60311 is completed and 60321 is merely running, so the expected check list is
             // {60311}: a running scene does not enter it.
             subs[1]["scenes"][0]["sceneStatus"] = "IN_PROGRESS";
         },
         true,
         false,
         {"COMPLETED", "IN_PROGRESS", "NOT_STARTED", "NOT_STARTED"},
         {60311}},
        {"a skipped last sub-process ends the flow and marks its last scene",
         [](OnboardingJson& t) {
             t = onboardingRunningTree();
             t["allProcesses"][2]["processStatus"] = "COMPLETED";
             // The nested scenes keep their statuses: one IN_PROGRESS, three NOT_STARTED. Although
             // all four sub-processes are skipped, just the last scene is expected to turn
             // SKIPPED, and the check list stays empty since no scene is COMPLETED.
             for (auto& sub : t["allProcesses"][2]["subProcesses"]) sub["subProcessStatus"] = "SKIPPED";
         },
         true,
         true,
         {"IN_PROGRESS", "NOT_STARTED", "NOT_STARTED", "SKIPPED"},
         {}},
        {"an empty tree: no flow, the assistant stays",
         [](OnboardingJson& t) { t["allProcesses"] = OnboardingJson::array(); },
         true,
         false,
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnboardingBloc::checkList().clear();
        // Drops the tree served for the case before, so that this case's tree is the one read.
        server.clearFaults();
        server.clearRequests();
        auto tree = onboardingSeedTree();
        c.change(tree);
        serveTree(tree);
        // The user flag is 1 in all these cases, so a hidden assistant comes from the tree and not
        // from the flag.
        startBloc();
        EXPECT_EQ(bloc->state().isOnboarding, c.isOnboarding);
        EXPECT_EQ(bloc->state().allCompleted, c.allCompleted);
        EXPECT_EQ(onboardingStatusesOf(bloc->state()).scenes, c.scenes);
        EXPECT_EQ(OnboardingBloc::checkList(), c.checkList);
        // a later request proves that the reading sent no update of its own
        bloc->add(OnboardingSkipEvent{203});
        ASSERT_TRUE(spinUntil([&] { return !requestsTo(kSkipPath).empty(); }));
        EXPECT_TRUE(requestsTo(kUpdatePath).empty());
        bloc->close();
    }
}

// The user flag is 1 here, so it is the failed reading alone that hides the assistant. The state
// keeps a null tree, which readers of the state must expect.
TEST_F(OnboardingBlocTest, AFailedReadingHidesTheAssistantAndClosesThePanel) {
    server.addFault({.method = "GET", .path = kProcessPath, .status = 500});
    startBloc();
    EXPECT_EQ(bloc->state().isOnboarding, false);
    EXPECT_EQ(bloc->state().onboardingProgressEntity, nullptr);
    // The event may arrive after the state has changed, so it is waited for. The comparison then
    // asks for a single event carrying false, not one without a value.
    ASSERT_TRUE(spinUntil([&] { return !closeEvents.empty(); }));
    EXPECT_EQ(closeEvents, (std::vector<std::optional<bool>>{false}));
}

// One bloc goes through all the rows, each starting from the state the last one left, so the rows
// cannot be reordered or run alone.
TEST_F(OnboardingBlocTest, EachStepCompletesItsPlaceAndMovesTheNextOneOn) {
    serveTree(onboardingRunningTree());
    startBloc();
    struct Case {
        OnboardingStep step;
        const char* subProcessId;
        const char* sceneId;
        const char* flow;
        std::vector<std::string> subProcesses;
        std::vector<std::string> scenes;
    };
    // Step 2031/60311 completes the first place and sets the second running, and so on. The last
    // row has no next place, so there the flow itself becomes COMPLETED.
    const Case cases[] = {
        {OnboardingStep::selectProduct,
         "2031",
         "60311",
         "IN_PROGRESS",
         {"COMPLETED", "IN_PROGRESS", "NOT_STARTED", "NOT_STARTED"},
         {"COMPLETED", "IN_PROGRESS", "NOT_STARTED", "NOT_STARTED"}},
        {OnboardingStep::selectPayMethod,
         "2032",
         "60321",
         "IN_PROGRESS",
         {"COMPLETED", "COMPLETED", "IN_PROGRESS", "NOT_STARTED"},
         {"COMPLETED", "COMPLETED", "IN_PROGRESS", "NOT_STARTED"}},
        {OnboardingStep::confirmPrice,
         "2033",
         "60331",
         "IN_PROGRESS",
         {"COMPLETED", "COMPLETED", "COMPLETED", "IN_PROGRESS"},
         {"COMPLETED", "COMPLETED", "COMPLETED", "IN_PROGRESS"}},
        {OnboardingStep::printReceipt,
         "2034",
         "60341",
         "COMPLETED",
         {"COMPLETED", "COMPLETED", "COMPLETED", "COMPLETED"},
         {"COMPLETED", "COMPLETED", "COMPLETED", "COMPLETED"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sceneId);
        // A copy, not a reference: the wait below compares it with the live state to see that the
        // event has been handled.
        const auto before = bloc->state();
        server.clearRequests();
        // the POS screens report their steps on the event bus
        core_module::EventHub::fire(
            UpdateOnboardingEvent{.step = c.step, .sceneId = c.sceneId, .subProcessId = c.subProcessId});
        ASSERT_TRUE(spinUntil([&] { return !(bloc->state() == before); }));
        const auto statuses = onboardingStatusesOf(bloc->state());
        EXPECT_EQ(statuses.flow, c.flow);
        EXPECT_EQ(statuses.subProcesses, c.subProcesses);
        EXPECT_EQ(statuses.scenes, c.scenes);
        // Finishing the flow does not hide the assistant, even after the last step.
        EXPECT_EQ(bloc->state().isOnboarding, before.isOnboarding);
        ASSERT_TRUE(spinUntil([&] { return !requestsTo(kUpdatePath).empty(); }));
        // The server is told the scene alone, as a string; for the first row the body is
        // {"sceneId":"60311"}. The sub-process id serves the local change.
        EXPECT_EQ(requestsTo(kUpdatePath).front().body, std::string(R"({"sceneId":")") + c.sceneId + R"("})");
    }
}

TEST_F(OnboardingBlocTest, AnUnknownSceneStillMovesTheSceneAfterTheMatchedStepOn) {
    struct Case {
        const char* name;
        std::optional<std::string> subProcessId;
        std::vector<std::string> scenes;
    };
    const Case cases[] = {
        {"after the matched sub-process",
         "2031",
         {"NOT_STARTED", "IN_PROGRESS", "NOT_STARTED", "NOT_STARTED"}},
        {"no sub-process either: the first scene",
         "9999",
         {"IN_PROGRESS", "NOT_STARTED", "NOT_STARTED", "NOT_STARTED"}},
    };
    auto tree = onboardingRunningTree();
    // With the first scene back at NOT_STARTED, the scene moved on is the single one IN_PROGRESS.
    // For 2031, at index 0, that is index 1; for 9999, which matches nothing, it is index 0. Scene
    // 77 completes nothing in either case.
    tree["allProcesses"][2]["subProcesses"][0]["scenes"][0]["sceneStatus"] = "NOT_STARTED";
    serveTree(tree);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startBloc();
        // This event declares subProcessId before sceneId, the bus event the other way round.
        // Designated initialisers must follow the declared order.
        bloc->add(OnboardingUpdateEvent{
            .step = OnboardingStep::selectProduct, .subProcessId = c.subProcessId, .sceneId = "77"});
        // Read without a wait: add() has applied the local change by the time it returns.
        EXPECT_EQ(onboardingStatusesOf(bloc->state()).scenes, c.scenes);
        bloc->close();
    }
}

TEST_F(OnboardingBlocTest, FailedUpdatesAndSkipsKeepTheLocalChange) {
    serveTree(onboardingRunningTree());
    server.addFault({.method = "POST", .path = kUpdatePath, .status = 500});
    // The held answer stays on the server until releaseHeld(), which leaves time to look at the
    // state while the skip is still unanswered.
    server.addFault({.method = "POST", .path = kSkipPath, .status = 500, .hold = true});
    startBloc();
    bloc->add(OnboardingUpdateEvent{
        .step = OnboardingStep::selectProduct, .subProcessId = "2031", .sceneId = "60311"});
    ASSERT_TRUE(spinUntil([&] { return !requestsTo(kUpdatePath).empty(); }));
    // A recorded request does not yet mean that its failed answer was handled. The event loop is
    // run further so that a rollback, if there were one, would show in the next check.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(onboardingStatusesOf(bloc->state()).scenes.front(), "COMPLETED");

    // the skip shows before the server answers
    bloc->add(OnboardingSkipEvent{203});
    EXPECT_EQ(bloc->state().allCompleted, true);
    const auto skipped = onboardingStatusesOf(bloc->state());
    EXPECT_EQ(skipped.flow, "COMPLETED");
    // A skip leaves what is already completed and marks the rest: the first sub-process stays
    // COMPLETED, while the running second and the two not started become SKIPPED.
    EXPECT_EQ(skipped.subProcesses, (std::vector<std::string>{"COMPLETED", "SKIPPED", "SKIPPED", "SKIPPED"}));
    EXPECT_EQ(skipped.scenes.back(), "SKIPPED");
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    // The process id is sent as a number, unlike the scene id of an update, which is sent as a
    // string.
    EXPECT_EQ(requestsTo(kSkipPath).front().body, R"({"processId":203})");
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 0; }));
    ASSERT_TRUE(spinPastQueued());
    // The 500 has been delivered by now and the flow still counts as ended.
    EXPECT_EQ(bloc->state().allCompleted, true);
}

TEST_F(OnboardingBlocTest, TheManualSyncReadsTheTreeAgain) {
    startBloc();
    // Lets the start's own update go out first, so the manual sync meets a bloc that has finished
    // starting. The requests are not cleared, so the count of two below is the first reading plus
    // the manual one.
    ASSERT_TRUE(spinUntil([&] { return !requestsTo(kUpdatePath).empty(); }));
    core_module::EventHub::fire(GetOnboardingProgressEvent{});
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kProcessPath).size() == 2; }));
}

// The assistant's messages: what is shown at once, what is typed and when the tour may end.
OnboardingScene onboardingScene(int64_t id, const char* status, std::optional<const char*> text = "Body") {
    OnboardingScene scene;
    scene.sceneId = id;
    scene.sceneTitle = "Scene " + std::to_string(id);
    scene.sceneStatus = status;
    // Passing nullopt gives a scene without elements, for the message that has no text at all.
    if (text) {
        data_module::OnboardingProgressAllProcessesSubProcessesScenesElements element;
        element.elementType = "TEXT";
        element.text = *text;
        scene.elements.push_back(element);
    }
    return scene;
}

// Everything is checked right after construction, without running the event loop, so the expected
// values describe the bloc's first state and not the end of the typing.
TEST(AnimatedTitleContentBlocTest, ScenesAreShownOrTypedByTheirStatusAndTheCheckList) {
    struct Case {
        const char* name;
        std::vector<OnboardingScene> scenes;
        bool allCompleted;
        std::set<int64_t> checkList;
        std::vector<int64_t> shown;
        // No value means that nothing is being typed.
        std::optional<int64_t> typed;
        bool button;
        int scrolls;
    };
    // The button and the scroll appear together, and just when there are scenes and none is left
    // to type. In the third case allCompleted is false, yet three COMPLETED scenes are enough;
    // scene 1 is also in the check list and still shown once. In the skipped cases scene 2 is
    // shown though it is still IN_PROGRESS, and the check list decides whether scene 3 is shown or
    // typed.
    const std::vector<Case> cases = {
        {"the completed scene shown, the running one typed",
         {onboardingScene(1, "COMPLETED"), onboardingScene(2, "IN_PROGRESS"),
          onboardingScene(3, "NOT_STARTED")},
         false,
         {},
         {1},
         2,
         false,
         0},
        {"a scene typed before is shown at once",
         {onboardingScene(1, "COMPLETED"), onboardingScene(2, "IN_PROGRESS"),
          onboardingScene(3, "NOT_STARTED")},
         false,
         {2},
         {1, 2},
         std::nullopt,
         false,
         0},
        {"all completed: each once, the button and the scroll",
         {onboardingScene(1, "COMPLETED"), onboardingScene(2, "COMPLETED"), onboardingScene(3, "COMPLETED")},
         false,
         {1},
         {1, 2, 3},
         std::nullopt,
         true,
         1},
        {"skipped: the reached scenes, then the skipped one, with the button",
         {onboardingScene(1, "COMPLETED"), onboardingScene(2, "IN_PROGRESS"), onboardingScene(3, "SKIPPED")},
         true,
         {3},
         {1, 2, 3},
         std::nullopt,
         true,
         1},
        {"skipped but not typed yet: the skipped scene is typed",
         {onboardingScene(1, "COMPLETED"), onboardingScene(2, "IN_PROGRESS"), onboardingScene(3, "SKIPPED")},
         true,
         {},
         {1, 2},
         3,
         false,
         0},
        {"no scenes: nothing", {}, false, {}, {}, std::nullopt, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the bloc is built, because its constructor already sorts the scenes by this
        // list.
        OnboardingBloc::checkList() = c.checkList;
        // Declared before the bloc, so the counter outlives the callback that refers to it.
        int scrolls = 0;
        AnimatedTitleContentBloc bloc(
            c.scenes, [&] { ++scrolls; }, c.allCompleted);
        std::vector<int64_t> shown;
        for (const auto& item : bloc.state().displayedItems) shown.push_back(item.id);
        EXPECT_EQ(shown, c.shown);
        std::optional<int64_t> typed;
        if (bloc.state().currentAnimatedTextItem) typed = bloc.state().currentAnimatedTextItem->id;
        EXPECT_EQ(typed, c.typed);
        EXPECT_EQ(bloc.state().showBottomButton, c.button);
        EXPECT_EQ(scrolls, c.scrolls);
        bloc.close();
    }
    // These tests have no fixture to clean up after them, so the static list is emptied by hand.
    OnboardingBloc::checkList().clear();
}

TEST(AnimatedTitleContentBlocTest, AMessageReadsTheLastTextElementWithItsLineBreaks) {
    auto scene = onboardingScene(5, "COMPLETED", "first");
    data_module::OnboardingProgressAllProcessesSubProcessesScenesElements button;
    button.elementType = "BUTTON";
    button.text = "Next";
    scene.elements.push_back(button);
    data_module::OnboardingProgressAllProcessesSubProcessesScenesElements last;
    last.elementType = "TEXT";
    // The text holds a backslash followed by the letter n, two characters, as the server may send
    // it. The message must turn them into one real line break.
    last.text = "Scan a product.\\nThen press Pay.";
    scene.elements.push_back(last);
    // Of the three elements the first TEXT is passed over for the later one, and the BUTTON's
    // "Next" does not enter the content.
    EXPECT_EQ(AnimatedTextItem::of(scene).content, QStringLiteral("Scan a product.\nThen press Pay."));
    EXPECT_EQ(AnimatedTextItem::of(scene).title, QStringLiteral("Scene 5"));
    // Qt treats a null and an empty QString as equal, so this asks for no text and not for a null
    // string.
    EXPECT_EQ(AnimatedTextItem::of(onboardingScene(6, "COMPLETED", std::nullopt)).content, QString());
}

}  // namespace
}  // namespace pos_module
