#include "pos_module/src/ui/checkout_foot_bar.h"

#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/drop_later.h"
#include "pos_module/src/ui/foot_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace pos_module {

void CheckoutFootBar::attach(QVBoxLayout* column) {
    slot_ = new QVBoxLayout;
    slot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(slot_);
}

void CheckoutFootBar::show(const QString& name, core_module::PrimaryButton::Params params) {
    clear();
    QHBoxLayout* row = nullptr;
    bar_ = footBar(name, row);
    button_ =
        core_module::PrimaryButton::full(pos_module::PosTexts::current().check_out(), std::move(params));
    row->addWidget(button_);
    slot_->addWidget(bar_);
    bar_->show();
}

void CheckoutFootBar::clear() {
    dropLater(bar_);
    button_ = nullptr;
}

}  // namespace pos_module
