#pragma once

#include "core_base/src/base/stream.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QWidget>

#include <memory>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class OnboardingBloc;
class OnboardingStepsPage;
struct OnboardingState;

// The assistant's panel at the right of the dashboard: a flowing frame with the title, a close
// icon and the steps of the retail flow, rebuilt from every state of the OnboardingBloc.
class OnboardingPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;

    struct Params {
        // None: the OnboardingBloc in DI.
        std::shared_ptr<OnboardingBloc> bloc;
        zq_extensions_kit::DebounceTimerFactory timers;
    };

    explicit OnboardingPage(Params params = {}, QWidget* parent = nullptr);
    ~OnboardingPage() override;

    OnboardingStepsPage* steps() const { return steps_; }
    zu_devora_zar::SingleGestureDetector* closeButton() const { return close_; }

private:
    void render(const OnboardingState& state);

    std::shared_ptr<OnboardingBloc> bloc_;
    core_module::StreamSubscription subscription_;
    OnboardingStepsPage* steps_ = nullptr;
    zu_devora_zar::SingleGestureDetector* close_ = nullptr;
};

// The dashboard's assistant button: the assistant's icon and "Nembi Assistant" in a flowing frame.
// What a tap does is the owner's.
class OnboardingAssistantButton : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingAssistantButton(QWidget* parent = nullptr);

    zu_devora_zar::SingleGestureDetector* tapArea() const { return tapArea_; }

private:
    zu_devora_zar::SingleGestureDetector* tapArea_ = nullptr;
};

}  // namespace pos_module
