#pragma once

#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

namespace pos_module {

// Asks before the cashier signs out: "Cancel" only closes, "Confirm" closes and runs onConfirm.
class LogoutDialog : public PosDialogFrame {
    Q_OBJECT
public:
    explicit LogoutDialog(std::function<void()> onConfirm, QWidget* parent = nullptr);

    QWidget* cancelButton() const { return cancel_; }
    QWidget* confirmButton() const { return confirm_; }

private:
    QWidget* cancel_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace pos_module
