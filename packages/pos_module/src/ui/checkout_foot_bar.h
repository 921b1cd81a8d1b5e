#pragma once

#include "core_module/src/ui/button/primary_button.h"

class QString;
class QVBoxLayout;
class QWidget;

namespace pos_module {

// The foot of a phone payment page: "Check Out" across a white foot bar while the page has payment
// lines, in its own slot at the end of the page's column.
class CheckoutFootBar {
public:
    // The slot, added at the end of `column`.
    void attach(QVBoxLayout* column);
    // A new bar named `name` whose button acts and looks as `params` say.
    void show(const QString& name, core_module::PrimaryButton::Params params);
    // No bar; the old one goes later, its button may be the one whose tap led here.
    void clear();

    core_module::PrimaryButton* button() const { return button_; }

private:
    QVBoxLayout* slot_ = nullptr;
    QWidget* bar_ = nullptr;
    core_module::PrimaryButton* button_ = nullptr;
};

}  // namespace pos_module
