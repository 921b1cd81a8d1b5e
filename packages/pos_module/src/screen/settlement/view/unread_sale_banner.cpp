#include "pos_module/src/screen/settlement/view/unread_sale_banner.h"

#include "pos_module/src/screen/settlement/settlement_pay_state.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_outline_button.h"

#include <QHBoxLayout>
#include <QLabel>

namespace pos_module {

using core_module::R;

UnreadSaleBanner::UnreadSaleBanner(std::function<void()> onNotPaid, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("UnreadSaleBanner"));
    const auto s = core_module::S::current();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    message_ = new QLabel(s.checkout_may_already_be_paid(), this);
    message_->setObjectName(QStringLiteral("UnreadSaleMessage"));
    message_->setWordWrap(true);
    R::style().bodySmall.withColor(R::color().red).applyTo(*message_);
    row->addWidget(message_, 1);

    auto* label = new QLabel(s.checkout_unread_sale_not_paid());
    label->setAlignment(Qt::AlignCenter);
    auto* button = new core_module::TWOutlineButton(
        label, {.onTap = std::move(onNotPaid), .padding = QMargins(8, 4, 8, 4), .height = 40}, this);
    button->setObjectName(QStringLiteral("UnreadSaleNotPaidButton"));
    button->setAccessibleName(s.checkout_unread_sale_not_paid());
    notPaidButton_ = button;
    row->addWidget(button);
    hide();
}

void UnreadSaleBanner::follow(const SettlementPayState& state) {
    setVisible(state.mayAlreadyBePaid);
}

}  // namespace pos_module
