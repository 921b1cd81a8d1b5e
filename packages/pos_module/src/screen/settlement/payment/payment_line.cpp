/*
 * Builds a payment line's close button and gives it an accessible name of the localized delete
 * word and the method, so that buttons on several lines can be told apart.
 */
#include "pos_module/src/screen/settlement/payment/payment_line.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/primary_button.h"
#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

QWidget* paymentCloseButton(const QString& method, std::function<void()> onClose, QWidget* parent) {
    auto* close = new core_module::AppCloseButton(std::move(onClose), core_module::R::color().text3, parent);
    close->setAccessibleName(pos_module::PosTexts::current().delete_() + QLatin1Char(' ') + method);
    return close;
}

}  // namespace pos_module
