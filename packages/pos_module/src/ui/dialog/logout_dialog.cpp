/*
 * Fills the shared dialog frame with a warning, a question and two buttons, both of which close
 * through closeThen.
 */
#include "pos_module/src/ui/dialog/logout_dialog.h"

#include "pos_module/generated/l10n/pos_texts.h"

#include <QVBoxLayout>

namespace pos_module {

LogoutDialog::LogoutDialog(std::function<void()> onConfirm, QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().information_t()}, parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("LogoutDialog"));
    body()->addWidget(makePosDialogWarning());
    body()->addWidget(makePosDialogMessage(s.are_you_sure_you_want_to_logout_and_return_to_the_login_page()));
    cancel_ = makePosDialogOutlineButton(s.cancel_t(), [this] { closeThen(std::nullopt); });
    // The lambda is not mutable, so each tap passes closeThen a copy of the callback, which stays
    // valid even if the pop deletes this button.
    confirm_ = makePosDialogFilledButton(
        s.confirm_t(), [this, then = std::move(onConfirm)] { closeThen(std::nullopt, then); });
    addButtonRow({cancel_, confirm_});
    initState();
}

}  // namespace pos_module
