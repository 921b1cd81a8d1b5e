#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/onboarding/animated_title_content_bloc.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class TypewriterText;

// The assistant's messages of the retail flow: the scenes reached so far, the current one typed
// out title first, and "Finish Tour" once the last is done.
class AnimatedTitleContentView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<OnboardingScene> scenes;
        std::function<void()> onScrollToBottom;
        bool allCompleted = false;
        // The typing clock; none: Qt timers.
        zq_extensions_kit::DebounceTimerFactory timers;
    };

    explicit AnimatedTitleContentView(Params params, QWidget* parent = nullptr);
    ~AnimatedTitleContentView() override;

    // The parent built it again with these values.
    void setScenes(std::vector<OnboardingScene> scenes, bool allCompleted);

    const std::shared_ptr<AnimatedTitleContentBloc>& bloc() const { return bloc_; }
    // The shown messages' titles and texts, in order.
    std::vector<AnimatedTextItem> shownItems() const;
    // Null while nothing is typed.
    TypewriterText* typingTitle() const;
    TypewriterText* typingBody() const;
    zu_devora_zar::SingleGestureDetector* finishButton() const { return finish_; }

private:
    void render(const AnimatedTitleContentState& state);
    void renderShown(const AnimatedTitleContentState& state);
    void renderTyping(const AnimatedTitleContentState& state);
    void onTitleTyped();
    void onBodyTyped();
    void scrollToBottom() const;

    Params params_;
    std::shared_ptr<AnimatedTitleContentBloc> bloc_;
    core_module::StreamSubscription subscription_;
    std::vector<AnimatedTextItem> shown_;
    QVBoxLayout* shownColumn_ = nullptr;
    QWidget* typingRow_ = nullptr;
    TypewriterText* title_ = nullptr;
    TypewriterText* body_ = nullptr;
    zu_devora_zar::SingleGestureDetector* finish_ = nullptr;
};

}  // namespace pos_module
