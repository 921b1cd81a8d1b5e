/*
 * Lays out a label over a row holding the amount and an optional pay button, on a card it paints
 * itself. The amount and the texts are read once in the constructor, so a new amount needs a new
 * card.
 */
#include "pos_module/src/screen/member_balance_payment/view/member_balance_due_card.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

using core_module::R;

MemberBalanceDueCard::MemberBalanceDueCard(QString amount, std::function<void()> onPay, QWidget* parent)
    : QWidget(parent), amount_(std::move(amount)) {
    setObjectName(QStringLiteral("MemberBalanceDueCard"));
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {16, 12, 16, 12}, 6);
    column->addWidget(
        new core_module::TextView(s.balance_due(), R::style().bodyMedium.withColor(R::color().text2)));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // the amount and Pay whole: neither wraps nor shrinks to a letter
    auto* due = new core_module::TextView(amount_, R::style().titleLarge.bold());
    // The size hint as minimum makes the layout take space from the stretch, not from the amount.
    due->setMinimumWidth(due->sizeHint().width());
    row->addWidget(due);
    // Takes the spare width, which pushes the button to the right edge.
    row->addStretch(1);
    // An empty function means no button is made and pay_ stays null.
    if (onPay) {
        auto* text =
            new core_module::TextView(s.pay_t(), R::style().labelMedium.withColor(R::color().whiteText));
        auto* button = new core_module::TWElevatedButton(text,
                                                         {.onTap = std::move(onPay),
                                                          .padding = QMargins(12, 0, 12, 0),
                                                          .height = 40,
                                                          .color = R::color().theme},
                                                         this);
        button->setAccessibleName(s.pay_t());
        // A short translation still gets the minimum touch width, while a longer one gets its full
        // size hint.
        button->setMinimumWidth(std::max(button->sizeHint().width(), core_module::kMinTouchTarget));
        pay_ = button;
        row->addWidget(button);
    }
    column->addLayout(row);
}

void MemberBalanceDueCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(R::color().dividerGray, 1));
    p.setBrush(R::color().backgroundWhite);
    // A 1 px pen is centred on its path, so the half pixel inset keeps the whole outline inside:
    // on a 100 px wide card the path runs from 0.5 to 99.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

}  // namespace pos_module
