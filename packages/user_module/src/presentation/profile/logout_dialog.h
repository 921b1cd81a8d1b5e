#pragma once

#include <QWidget>

#include <functional>

namespace user_module {

// "Are you sure you want to logout and return to the login page?" The close control and Cancel
// close it on the root navigator and do nothing else; Confirm closes it the same way, then runs
// onConfirm. A full-size surface with the 426-wide box centred on it.
class LogoutDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 426;

    explicit LogoutDialog(std::function<void()> onConfirm, QWidget* parent = nullptr);

    QWidget* closeControl() const { return close_; }
    QWidget* cancelButton() const { return cancel_; }
    QWidget* confirmButton() const { return confirm_; }

private:
    void closeDialog();

    std::function<void()> onConfirm_;
    QWidget* close_ = nullptr;
    QWidget* cancel_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace user_module
