#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace erp_module {

// The Cancel and Confirm pair under a filter or selector sheet: two equal buttons 45 high, 8
// apart; Confirm is throttled, Cancel is not.
class BottomSheetFooter : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<QString> confirmText;  // default "Confirm"
        std::optional<QString> cancelText;   // default "Cancel"
        std::function<void()> onConfirm;
        std::function<void()> onCancel;
    };

    explicit BottomSheetFooter(Params params, QWidget* parent = nullptr);

    QWidget* cancelButton() const { return cancel_; }
    QWidget* confirmButton() const { return confirm_; }

private:
    QWidget* cancel_;
    QWidget* confirm_;
};

}  // namespace erp_module
