/*
 * Keeps the onboarding tree in step with the user and the server. Init loads the tree and derives
 * the flags of the state from it; update and skip change a copy of the tree, emit it and only then
 * tell the server. The last process in the tree is the flow that gets worked on. onboardingRead
 * gathers the scenes of its sub-processes into subScenes, the list that later updates and skips
 * move along, so reading has to come first. Events from the EventHub are turned into the bloc's
 * own events.
 */
#include "pos_module/src/screen/onboarding/onboarding_bloc.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "data_module/src/entity/onboarding_progress_entity.h"
#include "pos_module/src/api/onboarding_api.h"
#include "pos_module/src/api/vo/onboarding_vo.h"
#include "pos_module/src/screen/onboarding/close_onboarding_event.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <string>
#include <utility>

namespace pos_module {

namespace {

using core_module::DI;
using OnboardingTree = data_module::OnboardingProgressEntity;
using OnboardingScenes = data_module::List<data_module::OnboardingProgressAllProcessesSubProcessesScenes>;

const std::string kOnboardingNotStarted = "NOT_STARTED";
const std::string kOnboardingInProgress = "IN_PROGRESS";
const std::string kOnboardingCompleted = "COMPLETED";
const std::string kOnboardingSkipped = "SKIPPED";

// Guards the calls to back() in the update and the skip, which are undefined on an empty list.
bool onboardingHasProcesses(const OnboardingTree& tree) {
    return tree.allProcesses.isSet() && !tree.allProcesses->empty();
}

// A new root over the same process list: the nodes changed through it change in every copy.
std::shared_ptr<OnboardingTree> onboardingCopyOf(const std::shared_ptr<const OnboardingTree>& tree) {
    // Null tells onboardingChanged that there is nothing to change.
    if (!tree) return nullptr;
    return std::make_shared<OnboardingTree>(tree->copyWith(tree->mainProcessName));
}

template <class T>
T& onboardingListOf(std::optional<T>& list) {
    // The empty list is created inside the tree, so callers need no null check and what they write
    // through the reference stays there.
    if (!list) list.emplace();
    return *list;
}

// What reading a tree found: the flags of the state, and the download scene to report when the
// download process was still running.
struct OnboardingReading {
    bool isOnboarding = false;
    bool allCompleted = false;
    // The outer optional says whether a running download was found, the inner one which scene it
    // had. A first scene with id 7 gives "7"; a download without scenes gives a set outer and an
    // empty inner value.
    std::optional<std::optional<std::string>> downloadScene;
};

// Needs allProcesses to be set, which init sees to. It also writes: it completes a running
// download, fills subScenes of the flow and adds to checkList.
OnboardingReading onboardingRead(OnboardingTree& tree, bool userInOnboarding) {
    OnboardingReading reading;
    auto& processes = *tree.allProcesses;
    // The user's flag is needed in any case. With it, an empty list counts as onboarding, and so
    // does a last process in any status but NOT_STARTED.
    reading.isOnboarding =
        userInOnboarding && (processes.empty() || processes.back().processStatus != kOnboardingNotStarted);
    if (processes.empty()) return reading;
    auto& flow = processes.back();
    auto& subProcesses = onboardingListOf(flow.subProcesses);
    OnboardingScenes subScenes;
    for (const auto& subProcess : subProcesses)
        subScenes.insert(subScenes.end(), subProcess.scenes.begin(), subProcess.scenes.end());
    // The download is the process before the last and is looked for only among three or more: with
    // three it is index 1, with two nothing is checked.
    if (processes.size() >= 3) {
        auto& download = processes[processes.size() - 2];
        if (download.processStatus == kOnboardingInProgress) {
            // Overrides the value from above: a running download counts as onboarding even while
            // the flow is still NOT_STARTED. The posDownload update that init adds afterwards then
            // starts the flow.
            reading.isOnboarding = userInOnboarding;
            download.processStatus = kOnboardingCompleted;
            reading.downloadScene.emplace();
            if (!download.scenes.empty())
                *reading.downloadScene = std::to_string(download.scenes.front().sceneId);
        }
    }
    // Scenes the server already has as completed join the remembered ones; this loop adds ids and
    // removes none.
    for (const auto& scene : subScenes)
        if (scene.sceneStatus == kOnboardingCompleted) OnboardingBloc::checkList().insert(scene.sceneId);
    const QString lastSubStatus = subProcesses.empty()
                                      ? QStringLiteral("null")
                                      : QString::fromStdString(subProcesses.back().subProcessStatus);
    // Only SKIPPED on the last sub-process sets this, the mark onboardingApplySkip leaves on an
    // unfinished one. A COMPLETED last sub-process leaves it false.
    reading.allCompleted =
        !subProcesses.empty() && subProcesses.back().subProcessStatus == kOnboardingSkipped;
    if (reading.allCompleted && !subScenes.empty()) subScenes.back().sceneStatus = kOnboardingSkipped;
    const QString lastSceneStatus =
        subScenes.empty() ? QStringLiteral("null") : QString::fromStdString(subScenes.back().sceneStatus);
    core_module::app_log::debug(QStringLiteral("***:") + lastSceneStatus + QStringLiteral("  ") +
                                lastSubStatus);
    // Moved last, after the log line has read the final scene.
    flow.subScenes = std::move(subScenes);
    return reading;
}

// Marks the step done in the retail flow and moves the next sub-process and scene on.
void onboardingApplyUpdate(OnboardingTree& tree, const OnboardingUpdateEvent& event) {
    if (!onboardingHasProcesses(tree)) return;
    auto& flow = tree.allProcesses->back();
    if (event.step == OnboardingStep::posDownload) flow.processStatus = kOnboardingInProgress;
    auto& subProcesses = onboardingListOf(flow.subProcesses);
    // Stays 0 when no sub-process matches. The update init adds for the download carries no
    // subProcessId, so it is the first sub-process that gets started.
    std::size_t next = 0;
    for (std::size_t i = 0; i < subProcesses.size(); ++i) {
        if (event.subProcessId && std::to_string(subProcesses[i].subProcessId) == *event.subProcessId) {
            subProcesses[i].subProcessStatus = kOnboardingCompleted;
            next = i + 1;
            break;
        }
    }
    // After the last sub-process next equals the size, for example 3 of 3, and nothing is left to
    // start. One that is already completed or skipped keeps its status.
    if (next < subProcesses.size()) {
        core_module::app_log::debug(QString::fromStdString(subProcesses[next].subProcessStatus));
        if (subProcesses[next].subProcessStatus == kOnboardingNotStarted)
            subProcesses[next].subProcessStatus = kOnboardingInProgress;
    }
    auto& subScenes = onboardingListOf(flow.subScenes);
    for (std::size_t i = 0; i < subScenes.size(); ++i) {
        // Ids are numbers in the tree and text in the event, hence the conversion; an event
        // without an id matches nothing. With scenes 11, 12 and 13 and the id "12", scene 12 is
        // completed and 13 is put in progress.
        if (event.sceneId && std::to_string(subScenes[i].sceneId) == *event.sceneId) {
            subScenes[i].sceneStatus = kOnboardingCompleted;
            next = i + 1;
            break;
        }
    }
    if (next < subScenes.size()) subScenes[next].sceneStatus = kOnboardingInProgress;
    if (event.step == OnboardingStep::printReceipt) flow.processStatus = kOnboardingCompleted;
}

void onboardingApplySkip(OnboardingTree& tree) {
    if (!onboardingHasProcesses(tree)) return;
    auto& flow = tree.allProcesses->back();
    // Completed sub-processes keep their status, so what the user really finished stays visible in
    // the tree.
    for (auto& subProcess : onboardingListOf(flow.subProcesses))
        if (subProcess.subProcessStatus == kOnboardingNotStarted ||
            subProcess.subProcessStatus == kOnboardingInProgress)
            subProcess.subProcessStatus = kOnboardingSkipped;
    auto& subScenes = onboardingListOf(flow.subScenes);
    if (!subScenes.empty()) subScenes.back().sceneStatus = kOnboardingSkipped;
    flow.processStatus = kOnboardingCompleted;
}

// The state whose tree, when it has one, is a new copy with `change` made to it.
template <class Change>
OnboardingState onboardingChanged(OnboardingState state, Change change) {
    // Without a tree the change is not called and the state comes back as it was; update and skip
    // still emit it and report to the server.
    if (auto tree = onboardingCopyOf(state.onboardingProgressEntity)) {
        change(*tree);
        state.onboardingProgressEntity = std::move(tree);
    }
    return state;
}

using OnboardingReport = QCoro::Task<PosApiResult<bool>> (*)(zq_http_kit::ApiService&, OnboardingVo);

// Tells the server what changed; a failure leaves the local tree changed.
QCoro::Task<> onboardingTell(std::shared_ptr<zq_http_kit::ApiService> service, OnboardingReport report,
                             OnboardingVo vo) {
    // Without a service the report is dropped silently. The shared pointer is a parameter, so the
    // service stays alive during the wait.
    if (!service) co_return;
    auto sending = report(*service, std::move(vo));
    co_await std::move(sending);
}

}  // namespace

QString OnboardingState::toString() const {
    // the tree by its count of processes
    return core_module::stateText(
        *this, core_module::StateWords{[](const data_module::OnboardingProgressEntity& progress) {
            return QStringLiteral("OnboardingProgressEntity(processes: %1)")
                .arg(progress.allProcesses.isSet() ? QString::number(progress.allProcesses->size())
                                                   : QStringLiteral("null"));
        }});
}

OnboardingBloc::OnboardingBloc(OnboardingBlocOptions options)
    : BaseBloc(OnboardingState{}), options_(std::move(options)) {
    on<OnboardingInitEvent>(&OnboardingBloc::init);
    on<OnboardingUpdateEvent>(&OnboardingBloc::update);
    on<OnboardingSkipEvent>(&OnboardingBloc::skip);
    // Both listeners capture this, so their subscriptions go into the dispose bag below. The
    // handlers are registered before the first event is added.
    auto updates =
        core_module::EventHub::on<UpdateOnboardingEvent>().listen([this](const UpdateOnboardingEvent& e) {
            add(OnboardingUpdateEvent{.step = e.step, .subProcessId = e.subProcessId, .sceneId = e.sceneId});
        });
    auto reloads = core_module::EventHub::on<GetOnboardingProgressEvent>().listen(
        [this](const GetOnboardingProgressEvent&) { add(OnboardingInitEvent{}); });
    add(OnboardingInitEvent{});
    disposeBag().add(std::move(updates));
    disposeBag().add(std::move(reloads));
}

// One set for the whole program, so a new bloc finds the ids an earlier one left. Callers get the
// set itself and can change it.
std::set<int64_t>& OnboardingBloc::checkList() {
    static std::set<int64_t> shown;
    return shown;
}

std::shared_ptr<zq_http_kit::ApiService> OnboardingBloc::api() const {
    return options_.api ? options_.api : DI::tryGet<zq_http_kit::ApiService>();
}

std::optional<int64_t> OnboardingBloc::userOnboardingFlag() const {
    // When the option is given, its answer is final: an empty result does not fall back to the
    // user service.
    if (options_.userOnboardingFlag) return options_.userOnboardingFlag();
    const auto user = DI::tryGet<service_module::UserOpenService>();
    return user ? user->isOnboarding() : std::nullopt;
}

QCoro::Task<> OnboardingBloc::init(const OnboardingInitEvent&) {
    const auto alive = lifetime();
    const auto service = api();
    std::optional<PosApiResult<OnboardingTree>> answer;
    if (service) {
        auto reading = onboardingProcess(*service);
        answer = co_await std::move(reading);
    }
    // The bloc may be gone after the wait, so no member is used before this check.
    if (!alive) co_return;
    // A missing service is treated like a failed request: the tree is dropped and the panel told
    // to close. allCompleted keeps its earlier value, since next starts from the current state.
    if (!answer || answer->isLeft()) {
        auto next = state();
        next.onboardingProgressEntity = nullptr;
        next.isOnboarding = false;
        emit(std::move(next));
        core_module::EventHub::fire(CloseOnboardingEvent{false});
        co_return;
    }
    // An empty flag compares unequal to 1, so an unknown user counts as not in onboarding.
    const bool userInOnboarding = userOnboardingFlag() == 1;
    auto tree = std::make_shared<OnboardingTree>();
    if (answer->right()) *tree = std::move(*answer->right());
    // onboardingRead dereferences the list without a check, and a successful answer may come
    // without one.
    if (!tree->allProcesses.isSet()) tree->allProcesses.set({});
    const auto reading = onboardingRead(*tree, userInOnboarding);
    emit(OnboardingState{.onboardingProgressEntity = tree,
                         .isOnboarding = reading.isOnboarding,
                         .allCompleted = reading.allCompleted});
    // after the emit: the update works on the tree just read, as it would a turn later
    if (reading.downloadScene && !isClosed())
        add(OnboardingUpdateEvent{.step = OnboardingStep::posDownload, .sceneId = *reading.downloadScene});
}

QCoro::Task<> OnboardingBloc::update(const OnboardingUpdateEvent& event) {
    // The screen changes before the server is asked. The event is read only before the wait, and
    // nothing of the bloc is touched after it. Of the event, just the scene id is sent; the step
    // and the sub-process id act on the local tree alone.
    emit(onboardingChanged(state(), [&event](OnboardingTree& tree) { onboardingApplyUpdate(tree, event); }));
    OnboardingVo vo;
    vo.sceneId = event.sceneId;
    auto telling = onboardingTell(api(), &updateOnboardingProgress, std::move(vo));
    co_await std::move(telling);
}

QCoro::Task<> OnboardingBloc::skip(const OnboardingSkipEvent& event) {
    auto next = onboardingChanged(state(), &onboardingApplySkip);
    // Set outside the tree change, so the tour counts as finished even when no tree was loaded.
    next.allCompleted = true;
    emit(std::move(next));
    OnboardingVo vo;
    vo.processId = event.processId;
    auto telling = onboardingTell(api(), &skipOnboarding, std::move(vo));
    co_await std::move(telling);
}

// No bloc and a bloc without a tree both give nullopt, so the caller cannot tell a load still
// under way from a failed one.
std::optional<data_module::OnboardingProgressEntity> currentOnboardingProgress() {
    const auto bloc = DI::tryGet<OnboardingBloc>();
    if (!bloc || !bloc->state().onboardingProgressEntity) return std::nullopt;
    return *bloc->state().onboardingProgressEntity;
}

}  // namespace pos_module
