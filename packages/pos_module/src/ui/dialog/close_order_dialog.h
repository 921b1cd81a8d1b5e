#pragma once

#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

namespace pos_module {

// Asks before an open cart is closed: "Continue ordering" only closes the dialog, the red
// "Close" closes it and then runs onConfirm.
class CloseOrderDialog : public PosDialogFrame {
    Q_OBJECT
public:
    explicit CloseOrderDialog(std::function<void()> onConfirm, QWidget* parent = nullptr);

    QWidget* continueButton() const { return continue_; }
    QWidget* closeOrderButton() const { return close_; }

private:
    QWidget* continue_ = nullptr;
    QWidget* close_ = nullptr;
};

}  // namespace pos_module
