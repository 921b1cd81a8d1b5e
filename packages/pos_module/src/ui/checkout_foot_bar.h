#pragma once

#include "core_module/src/ui/button/primary_button.h"

class QString;
class QVBoxLayout;
class QWidget;

namespace pos_module {

// The foot of a phone payment page: "Check Out" across a foot bar named `name`, shown at the end of
// `slot`; the button acts and looks as `params` say.
struct CheckoutFootBar {
    QWidget* bar = nullptr;
    core_module::PrimaryButton* button = nullptr;
};
CheckoutFootBar placeCheckoutFootBar(QVBoxLayout* slot, const QString& name,
                                     core_module::PrimaryButton::Params params);

}  // namespace pos_module
