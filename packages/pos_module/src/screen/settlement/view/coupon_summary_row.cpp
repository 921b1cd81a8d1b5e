/*
 * Shows the applied coupon or a prompt on one tappable line and forwards taps to the callbacks in
 * its parameters. The constructor picks one of the two contents, and the builder of that content
 * also records the text the row reports. A tap on the row goes through the network check in
 * open(), while the clear icon calls its callback directly.
 */
#include "pos_module/src/screen/settlement/view/coupon_summary_row.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/screen/settlement/view/settlement_line.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/rounded_fill.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

// The content is chosen once and no method replaces params_, so a changed coupon or network state
// needs a new row.
CouponSummaryRow::CouponSummaryRow(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), row_(new zu_devora_zar::SingleGestureDetector(this)) {
    auto* frame = new QHBoxLayout(this);
    // the row is pressed over the whole height it is drawn at
    frame->setContentsMargins(12, 0, 12, 0);
    row_->setMinimumHeight(core_module::kMinTouchTarget);
    frame->addWidget(row_);
    auto* content = new QWidget;
    auto* line = core_module::rowLayout(content, {}, 6);
    const auto s = pos_module::PosTexts::current();
    line->addWidget(new TextView(withColon(s.coupon_t()), R::style().bodyMedium, content));
    // Either content takes the stretch of 1 and so fills the width left by the label.
    line->addWidget(params_.selectedCoupon ? couponContent() : promptContent(), 1);
    row_->setChild(content);
    row_->setAccessibleName(s.coupon_t());
    row_->setOnTap([this] { open(); });
}

// Call it only with a selected coupon, since the optional is dereferenced unchecked; the
// constructor's test ensures this.
QWidget* CouponSummaryRow::couponContent() {
    auto* box = new QWidget;
    auto* line = core_module::rowLayout(box, {}, 6);
    const QString name = QString::fromStdString(params_.selectedCoupon->couponName.value_or(""));
    const QString amount = core_module::formatCurrency(std::string_view(params_.couponAmount));
    // Name and amount are separate labels on screen; this joins them with a space for valueText().
    valueText_ = name + QLatin1Char(' ') + amount;
    auto* text = new TextView(name, R::style().bodySmall.withColor(R::color().text2), box);
    text->setMaxLines(2);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The name takes the spare width and may wrap to two lines, leaving the amount and the clear
    // icon their room.
    line->addWidget(text, 1);
    line->addWidget(new TextView(amount, R::style().bodyMedium, box));
    clear_ = new zu_devora_zar::SingleGestureDetector(box);
    clear_->setChild(new CellIcon(QStringLiteral("images/ic_x_circle.svg"), {18, 18}, R::color().text3));
    clear_->setAccessibleName(pos_module::PosTexts::current().close_t());
    clear_->setOnTap([this] {
        if (params_.onClear) params_.onClear();
    });
    // its own room beside the amount: drawn over it, it would hide the last digit
    clear_->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    line->addWidget(clear_);
    return box;
}

// Leaves clear_ null, as there is nothing to clear.
QWidget* CouponSummaryRow::promptContent() {
    auto* box = new QWidget;
    auto* line = core_module::rowLayout(box, {}, 4);
    valueText_ = pos_module::PosTexts::current().please_select_coupon();
    // Pushes the prompt and its arrow to the right end of the line.
    line->addStretch(1);
    line->addWidget(new TextView(valueText_, R::style().bodySmall.withColor(R::color().text3), box));
    line->addWidget(new CellIcon(QStringLiteral("images/arrow_right.svg"), {16, 16}, R::color().text3));
    return box;
}

// Without a network the tap ends in a message and onOpen is not called. A missing onOpen makes the
// tap do nothing.
void CouponSummaryRow::open() {
    if (!params_.connectedNetwork) {
        core_module::showToast(pos_module::PosTexts::current().no_network_please_try_again_later());
        return;
    }
    if (params_.onOpen) params_.onOpen();
}

void CouponSummaryRow::paintEvent(QPaintEvent*) {
    paintRoundedFill(*this, R::color().grey10, R::radius().radius8);
}

}  // namespace pos_module
