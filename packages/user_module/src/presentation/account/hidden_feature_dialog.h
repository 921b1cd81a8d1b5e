#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace user_module {

// "Hidden Feature Discovered!": explains the emergency switch the first time a shake finds it.
// "Got it, thanks" marks the feature discovered, closes this dialog and opens the slide dialog.
class HiddenFeatureDialog : public QWidget {
    Q_OBJECT
public:
    // isOpen: the open flag read before the dialog was shown. onResult(true) once the slide dialog
    // takes over, onResult(false) when that one finished.
    HiddenFeatureDialog(bool isOpen, std::function<void(bool)> onResult, QWidget* parent = nullptr);

    zu_devora_zar::SingleGestureDetector* confirmButton() const { return confirm_; }

    // Shows it through the navigator (a tap outside does not close it); completes when it closed.
    static QCoro::Task<> show(bool isOpen, std::function<void(bool)> onResult);
    // The confirm action; runs on after the dialog is gone and completes when the slide dialog closed.
    static QCoro::Task<> confirm(bool isOpen, std::function<void(bool)> onResult);

private:
    zu_devora_zar::SingleGestureDetector* confirm_;
};

}  // namespace user_module
