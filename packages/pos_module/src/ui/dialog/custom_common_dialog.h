#pragma once

#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

namespace pos_module {

// A general confirmation: the title (or "Information"), the warning picture and the text; "Okay"
// runs onConfirm, and "Cancel", shown only with an onCancel, runs that. The close button only
// closes. Each button closes the dialog before its callback runs.
class CustomCommonDialog : public PosDialogFrame {
    Q_OBJECT
public:
    struct Params {
        std::optional<QString> title;
        QString content;
        std::function<void()> onConfirm;
        std::function<void()> onCancel;  // empty: no Cancel button
    };

    explicit CustomCommonDialog(Params params, QWidget* parent = nullptr);

    // Over the root navigator; completes when the dialog has closed.
    static QCoro::Task<void> open(Params params, bool barrierDismissible = true);

    QWidget* okayButton() const { return okay_; }
    QWidget* cancelButton() const { return cancel_; }

private:
    QWidget* okay_ = nullptr;
    QWidget* cancel_ = nullptr;
};

}  // namespace pos_module
