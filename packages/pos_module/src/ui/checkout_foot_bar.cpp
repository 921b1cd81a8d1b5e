/*
 * Puts a check-out button into a new foot bar, adds the bar to the end of the caller's column and
 * returns both.
 */
#include "pos_module/src/ui/checkout_foot_bar.h"

#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/foot_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

CheckoutFootBar placeCheckoutFootBar(QVBoxLayout* slot, const QString& name,
                                     core_module::PrimaryButton::Params params) {
    CheckoutFootBar foot;
    QHBoxLayout* row = nullptr;
    // footBar() points row at the bar's layout, so it has to run before the button is added.
    foot.bar = footBar(name, row);
    foot.button =
        core_module::PrimaryButton::full(pos_module::PosTexts::current().check_out(), std::move(params));
    row->addWidget(foot.button);
    slot->addWidget(foot.bar);
    foot.bar->show();
    return foot;
}

}  // namespace pos_module
