/*
 * Turns a list of onboarding scenes into the items already displayed plus at most one item still
 * to be animated. The constructor queues an init event, and initData sorts the scenes by status.
 * When an animated item arrives through updateData, it joins the displayed ones and its id goes
 * into the check list shared through OnboardingBloc. A later init reads that list and shows the
 * scene as plain text instead of animating it again.
 */
#include "pos_module/src/screen/onboarding/animated_title_content_bloc.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/base/type_text.h"
#include "core_base/src/bloc/state_text.h"
#include "pos_module/src/screen/onboarding/onboarding_bloc.h"

#include <QStringList>

#include <algorithm>

namespace pos_module {

namespace {

const std::string kAnimatedSceneInProgress = "IN_PROGRESS";
const std::string kAnimatedSceneCompleted = "COMPLETED";
const std::string kAnimatedSceneSkipped = "SKIPPED";

QString animatedCheckListText() {
    QStringList ids;
    for (const int64_t id : OnboardingBloc::checkList()) ids << QString::number(id);
    return QLatin1Char('{') + ids.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString animatedScenesText(const std::vector<OnboardingScene>& scenes) {
    QStringList parts;
    for (const auto& scene : scenes)
        parts << QString::number(scene.sceneId) + QLatin1Char(':') +
                     QString::fromStdString(scene.sceneStatus);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString animatedItemText(const std::optional<AnimatedTextItem>& item) {
    return item ? item->toString() : QStringLiteral("null");
}

// Gives 0 both when the first element matches and when nothing does, also for an empty list, so
// callers must check for emptiness before indexing with it.
template <class Pred>
int animatedFirstIndex(const std::vector<OnboardingScene>& scenes, Pred pred) {
    const auto found = std::find_if(scenes.begin(), scenes.end(), pred);
    return found == scenes.end() ? 0 : static_cast<int>(found - scenes.begin());
}

}  // namespace

AnimatedTextItem AnimatedTextItem::of(const OnboardingScene& scene) {
    AnimatedTextItem item{
        .id = scene.sceneId, .title = QString::fromStdString(scene.sceneTitle), .content = {}};
    // With several TEXT elements the last one wins; with none the content stays empty.
    for (const auto& element : scene.elements)
        if (element.elementType == "TEXT") item.content = QString::fromStdString(element.text);
    // Replaces the two characters backslash and n in the text with a real line break.
    item.content.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return item;
}

QString AnimatedTextItem::toString() const {
    return QStringLiteral("AnimatedTextItem(id: ") + QString::number(id) + QStringLiteral(", title: ") +
           title + QLatin1Char(')');
}

QString AnimatedTitleContentState::toString() const {
    return core_module::stateText(*this);
}

AnimatedTitleContentBloc::AnimatedTitleContentBloc(std::vector<OnboardingScene> scenes,
                                                   std::function<void()> onScrollToBottom, bool allCompleted)
    : BaseBloc(AnimatedTitleContentState{}),
      scenes_(std::move(scenes)),
      onScrollToBottom_(std::move(onScrollToBottom)),
      allCompleted_(allCompleted) {
    // The handlers are registered before the init event is added, so that it finds its handler.
    on<AnimatedTitleContentInitEvent>(&AnimatedTitleContentBloc::initData);
    on<AnimatedTitleContentShowBodyEvent>(&AnimatedTitleContentBloc::updateShowBody);
    on<AnimatedTitleContentUpdateDataEvent>(&AnimatedTitleContentBloc::updateData);
    add(AnimatedTitleContentInitEvent{});
}

void AnimatedTitleContentBloc::scrollToBottom() const {
    if (onScrollToBottom_) onScrollToBottom_();
}

void AnimatedTitleContentBloc::initData(const AnimatedTitleContentInitEvent& event) {
    // Values carried by the event apply to this run only; the ones given to the constructor stay
    // as the fallback for later events.
    const auto& scenes = event.scenes ? *event.scenes : scenes_;
    const bool allCompleted = event.allCompleted.value_or(allCompleted_);
    // Kept for updateData, which has no scene list of its own and must compare against the list
    // used here.
    sceneCount_ = scenes.size();
    auto& checkList = OnboardingBloc::checkList();
    // Starting from the current state keeps showBody unless a branch below resets it, while
    // clearing the items stops a second init from doubling them.
    auto next = state();
    next.displayedItems.clear();
    next.currentAnimatedTextItem.reset();
    next.showBottomButton = false;
    const std::string& focusStatus = allCompleted ? kAnimatedSceneSkipped : kAnimatedSceneInProgress;
    // For COMPLETED, IN_PROGRESS and a third scene with another status, i is 1 when allCompleted
    // is false: scene 0 is displayed and scene 1 becomes the focus.
    const int i =
        animatedFirstIndex(scenes, [&](const OnboardingScene& s) { return s.sceneStatus == focusStatus; });
    for (const auto& scene : scenes) {
        const bool shown = scene.sceneStatus == kAnimatedSceneCompleted ||
                           (allCompleted && scene.sceneStatus == kAnimatedSceneInProgress);
        if (shown) next.displayedItems.push_back(AnimatedTextItem::of(scene));
    }
    // The emptiness test must come first, because i is 0 for an empty list too. A focus scene
    // found in the check list is displayed directly, otherwise it becomes the item to animate.
    const bool inCheckList = !scenes.empty() && checkList.contains(scenes[i].sceneId);
    if (inCheckList)
        next.displayedItems.push_back(AnimatedTextItem::of(scenes[i]));
    else if (!scenes.empty())
        next.currentAnimatedTextItem = AnimatedTextItem::of(scenes[i]);
    const std::string& lastStatus = allCompleted ? kAnimatedSceneSkipped : kAnimatedSceneCompleted;
    const bool lastDone = !scenes.empty() && scenes.back().sceneStatus == lastStatus;
    if (allCompleted) {
        // For COMPLETED, IN_PROGRESS, SKIPPED the focus is scene 2. On the first run its id is not
        // in the check list, so it is animated and the button stays hidden; once updateData has
        // recorded the id, another init displays all three and shows the button.
        next.showBottomButton = inCheckList && lastDone;
        core_module::app_log::debug(QStringLiteral("_initData: ") +
                                    animatedItemText(next.currentAnimatedTextItem) + QLatin1Char(' ') +
                                    animatedCheckListText() + QLatin1Char(' ') + QString::number(i) +
                                    QLatin1Char(' ') + core_module::toText(inCheckList) + QLatin1Char(' ') +
                                    animatedScenesText(scenes));
        if (next.showBottomButton) scrollToBottom();
        next.showBody = false;
    } else {
        core_module::app_log::debug(
            QStringLiteral("_initData: ") + animatedCheckListText() + QLatin1Char(' ') + QString::number(i) +
            QLatin1Char(' ') + QString::number(scenes.size()) + QLatin1Char(' ') +
            core_module::toText(inCheckList) + QLatin1Char(' ') + animatedScenesText(scenes));
        // Three COMPLETED scenes leave i at 0; if scene 0 is in the check list it is added again,
        // making 4 items, and the size check below cuts them back to 3.
        next.showBottomButton = lastDone;
        if (lastDone) scrollToBottom();
        // every scene completed: the first one was appended a second time
        if (next.displayedItems.size() > scenes.size()) next.displayedItems.pop_back();
    }
    next.index = i;
    emit(std::move(next));
}

// Only switches the body on; updateData and the allCompleted branch of initData switch it off.
void AnimatedTitleContentBloc::updateShowBody(const AnimatedTitleContentShowBodyEvent& event) {
    core_module::app_log::debug(QStringLiteral("showBody:") + core_module::toText(event.value));
    emitWith(&AnimatedTitleContentState::showBody, true);
}

// Moves an animated item to the displayed ones; an event without an item changes nothing.
void AnimatedTitleContentBloc::updateData(const AnimatedTitleContentUpdateDataEvent& event) {
    if (!event.item) return;
    auto next = state();
    next.displayedItems.push_back(*event.item);
    // Recording the id here is what makes the next initData treat this scene as already animated.
    OnboardingBloc::checkList().insert(event.item->id);
    core_module::app_log::debug(QStringLiteral("index:") + QString::number(next.index) +
                                QStringLiteral("  ") + QString::number(sceneCount_));
    next.currentAnimatedTextItem.reset();
    // The index is the one set by initData and does not advance here. With 3 scenes, index 1 is
    // below 2 and hides the body, while index 2 is the last and brings up the button.
    if (next.index < static_cast<int>(sceneCount_) - 1)
        next.showBody = false;
    else
        next.showBottomButton = true;
    emit(std::move(next));
}

}  // namespace pos_module
