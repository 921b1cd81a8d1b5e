#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

namespace core_module {
class StreamSubscription;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace user_module {

class AccountBloc;
class SlideViewBase;

// The emergency switch: with the system open a warning and the slide to shut it down, with it shut
// down the slide to recover it; "Cancel" below. Runs its requests on an AccountBloc of its own,
// which closes with it.
class SlideShutDownDialog : public QWidget {
    Q_OBJECT
public:
    SlideShutDownDialog(bool isOpen, std::function<void()> onFinished, QWidget* parent = nullptr);
    ~SlideShutDownDialog() override;

    AccountBloc& bloc() const { return *bloc_; }
    SlideViewBase* slideView() const { return slide_; }
    zu_devora_zar::SingleGestureDetector* cancelButton() const { return cancel_; }

    // Shows it through the navigator (a tap outside does not close it); completes when it closed.
    static QCoro::Task<> show(bool isOpen, std::function<void()> onFinished);

private:
    // Closes this dialog when it is still on screen: after a "Cancel" nothing else is popped.
    void closeIfShown();

    std::unique_ptr<AccountBloc> bloc_;
    std::unique_ptr<core_module::StreamSubscription> states_;
    SlideViewBase* slide_;
    zu_devora_zar::SingleGestureDetector* cancel_;
};

}  // namespace user_module
