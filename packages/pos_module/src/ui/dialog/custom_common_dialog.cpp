/*
 * Shows a warning message with an okay button and, if a cancel callback is given, a cancel button
 * before it. Either button closes the dialog through closeThen() and passes its callback along;
 * open() shows the dialog and waits until it is closed.
 */
#include "pos_module/src/ui/dialog/custom_common_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QVBoxLayout>

namespace pos_module {

CustomCommonDialog::CustomCommonDialog(Params params, QWidget* parent)
    : PosDialogFrame({.title = params.title.value_or(pos_module::PosTexts::current().information_t())},
                     parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("CustomCommonDialog"));
    body()->addWidget(makePosDialogWarning());
    body()->addWidget(makePosDialogMessage(params.content));
    std::vector<QWidget*> buttons;
    // No onCancel means no cancel button at all, so a caller that wants one without further effect
    // must pass a function that does nothing.
    if (params.onCancel) {
        cancel_ = makePosDialogOutlineButton(
            s.cancel_t(), [this, then = params.onCancel] { closeThen(std::nullopt, then); });
        cancel_->setObjectName(QStringLiteral("cancel"));
        buttons.push_back(cancel_);
    }
    okay_ = makePosDialogFilledButton(s.okay(),
                                      [this, then = params.onConfirm] { closeThen(std::nullopt, then); });
    okay_->setObjectName(QStringLiteral("confirm"));
    buttons.push_back(okay_);
    addButtonRow(buttons);
    initState();
}

QCoro::Task<void> CustomCommonDialog::open(Params params, bool barrierDismissible) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([params] { return new CustomCommonDialog(params); }, std::nullopt,
                                       barrierDismissible);
    // The result is dropped, so callers learn the choice from the callbacks.
    co_await std::move(shown);
}

}  // namespace pos_module
