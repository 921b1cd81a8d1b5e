/*
 * Asks for confirmation before an order is closed. Both buttons go through closeThen() with no
 * result; only the red one also hands it the callback, so a caller learns of the decision through
 * onConfirm and not through the dialog's result.
 */
#include "pos_module/src/ui/dialog/close_order_dialog.h"

#include "core_module/src/design/r.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QVBoxLayout>

namespace pos_module {

CloseOrderDialog::CloseOrderDialog(std::function<void()> onConfirm, QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().information_t()}, parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("CloseOrderDialog"));
    body()->addWidget(makePosDialogWarning());
    body()->addWidget(makePosDialogMessage(s.are_you_sure_you_want_to_close_this_order()));
    continue_ = makePosDialogOutlineButton(
        s.continue_ordering(), [this] { closeThen(std::nullopt); },
        core_module::R::colorThemeExtension().colors->theme);
    // The handler takes over the callback, since the constructor's argument is gone by the time of
    // a tap.
    close_ = makePosDialogFilledButton(
        s.close_t(), [this, then = std::move(onConfirm)] { closeThen(std::nullopt, then); },
        core_module::R::color().deleteRed);
    addButtonRow({continue_, close_});
    initState();
}

}  // namespace pos_module
