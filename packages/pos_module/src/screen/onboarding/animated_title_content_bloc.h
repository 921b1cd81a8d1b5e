#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/entity/onboarding_progress_entity.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace pos_module {

using OnboardingScene = data_module::OnboardingProgressAllProcessesSubProcessesScenes;

// One message of the assistant: a scene's title and text.
struct AnimatedTextItem {
    int64_t id = 0;
    QString title;
    QString content;

    // The scene's last "TEXT" element, its "\n" pairs made line breaks; empty without one.
    static AnimatedTextItem of(const OnboardingScene& scene);
    bool operator==(const AnimatedTextItem&) const = default;
    QString toString() const;
};

struct AnimatedTitleContentState {
    PAVU_STATE(AnimatedTitleContentState);
    PAVU_FIELD(std::vector<AnimatedTextItem>, displayedItems);  // shown without typing
    PAVU_FIELD(int, index) = 0;                                 // the focus scene
    PAVU_FIELD(bool, showBody) = false;                         // the focus item's text is typed or shown
    PAVU_FIELD(bool, showBottomButton) = false;                 // "Finish Tour"
    PAVU_FIELD(std::optional<bool>, finishAnimated);
    PAVU_FIELD(std::optional<AnimatedTextItem>, currentAnimatedTextItem);  // the item to type

    QString toString() const;
};

struct AnimatedTitleContentInitEvent {
    std::optional<std::vector<OnboardingScene>> scenes;
    std::optional<bool> allCompleted;
};
struct AnimatedTitleContentShowBodyEvent {
    bool value = true;
};
// The typed item has been typed completely.
struct AnimatedTitleContentUpdateDataEvent {
    std::optional<AnimatedTextItem> item;
};

using AnimatedTitleContentEvent =
    std::variant<AnimatedTitleContentInitEvent, AnimatedTitleContentShowBodyEvent,
                 AnimatedTitleContentUpdateDataEvent>;

// Which scenes of the retail flow the assistant shows, which one it types and when the tour may
// be finished. A scene is typed once per sign-in: OnboardingBloc::checkList remembers it.
class AnimatedTitleContentBloc
    : public core_module::BaseBloc<AnimatedTitleContentEvent, AnimatedTitleContentState> {
public:
    AnimatedTitleContentBloc(std::vector<OnboardingScene> scenes, std::function<void()> onScrollToBottom,
                             bool allCompleted);

private:
    void initData(const AnimatedTitleContentInitEvent& event);
    void updateShowBody(const AnimatedTitleContentShowBodyEvent& event);
    void updateData(const AnimatedTitleContentUpdateDataEvent& event);
    void scrollToBottom() const;

    std::vector<OnboardingScene> scenes_;
    std::function<void()> onScrollToBottom_;
    bool allCompleted_;
    std::size_t sceneCount_ = 0;  // of the last initialisation
};

}  // namespace pos_module
