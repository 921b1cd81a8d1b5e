#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace core_module {

// The modal yes/no dialog. show() completes with true after Confirm, false after Cancel and
// nothing when closed otherwise (close button, Escape). A tap beside the box changes nothing.
//   const PavuConfirmDialog dialog{.title = s.tips(), .content = s.delete_confirm()};
//   const auto ok = co_await dialog.show();
// (a named dialog: GCC 12 destroys temporaries of a co_await expression twice)
struct PavuConfirmDialog {
    std::optional<QString> title;
    QString content;
    QWidget* contentWidget = nullptr;  // shown instead of `content`; the dialog takes it over
    std::optional<QString> cancelText;
    std::optional<QString> confirmText;
    bool hideCancel = false;
    std::function<void()> onConfirm;  // runs before the dialog closes
    std::function<void()> onCancel;

    // The dialog's full-size surface with the box centred on it.
    QWidget* build() const;
    // Opens it over `window` (nullptr: the active window).
    QCoro::Task<std::optional<bool>> show(QWidget* window = nullptr) const;
};

}  // namespace core_module
