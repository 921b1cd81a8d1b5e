/*
 * Lets the user mark a sale as paid in full or partially paid and passes the choice to the caller.
 * A click travels from the option's mouse release through tap() and the stored callback to
 * report(), which calls onChanged. Neither class updates its selected flag after construction, so
 * a new choice becomes visible only when a selector is built with the new mode.
 */
#include "pos_module/src/screen/settlement/view/payment_status_selector.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/rounded_fill.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

PaymentStatusOption::PaymentStatusOption(const QString& label, bool selected, std::function<void()> onTap,
                                         QWidget* parent)
    : QWidget(parent), selected_(selected), onTap_(std::move(onTap)) {
    auto* row = core_module::rowLayout(this, {}, 4);
    auto* box = new core_module::PavuCheckbox(selected, {}, {}, this);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);  // the row takes the tap
    row->addWidget(box);
    row->addWidget(new TextView(label, R::style().bodyMedium, this));
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
}

void PaymentStatusOption::tap() {
    if (onTap_) onTap_();
}

void PaymentStatusOption::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PaymentStatusOption::mouseReleaseEvent(QMouseEvent* event) {
    // A widget that got the press also gets the release, even when the pointer has left it.
    // Testing the position here lets the user cancel by dragging off the row before letting go.
    const bool inside = rect().contains(event->position().toPoint());
    if (pressed_ && inside) tap();
    pressed_ = false;
    event->accept();
}

PaymentStatusSelector::PaymentStatusSelector(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    const auto s = pos_module::PosTexts::current();
    paid_ = new PaymentStatusOption(s.paid(), params_.mode == RetailPaymentMode::paid,
                                    [this] { report(RetailPaymentMode::paid); });
    partiallyPaid_ =
        new PaymentStatusOption(s.partially_paid(), params_.mode == RetailPaymentMode::partiallyPaid,
                                [this] { report(RetailPaymentMode::partiallyPaid); });
    // Desktop puts everything in one row, where the title's stretch of 1 pushes both options to
    // the right edge. The early return matters because a widget can hold only one top-level layout
    // and the mobile branch installs another.
    if (!params_.mobileStyle) {
        auto* row = core_module::rowLayout(this, {12, 10, 12, 10}, 16);
        row->addWidget(titleRow(false), 1);
        row->addWidget(paid_);
        row->addWidget(partiallyPaid_);
        return;
    }
    auto* column = core_module::columnLayout(this, {}, 8);
    column->addWidget(titleRow(true));
    auto* options = new QWidget;
    auto* row = core_module::rowLayout(options, {}, 24);
    row->addWidget(paid_);
    row->addWidget(partiallyPaid_);
    row->addStretch(1);
    column->addWidget(new core_module::PavuCard(options, {.padding = QMargins(12, 12, 12, 12)}));
}

// Also sets help_, so helpIcon() depends on this having run; each constructor branch calls it
// exactly once.
QWidget* PaymentStatusSelector::titleRow(bool bold) {
    const auto s = pos_module::PosTexts::current();
    auto* title = new QWidget;
    auto* row = core_module::rowLayout(title, {}, 4);
    row->addWidget(
        new TextView(s.payment_status(), bold ? R::style().titleSmall.bold() : R::style().bodyMedium, title));
    help_ = new CellIcon(QStringLiteral("images/question.svg"), {16, 16}, R::color().text3, title);
    help_->setToolTip(s.tip_partial_payment());
    help_->setAccessibleName(s.tip_partial_payment());
    row->addWidget(help_);
    row->addStretch(1);
    return title;
}

void PaymentStatusSelector::report(RetailPaymentMode mode) const {
    if (params_.onChanged) params_.onChanged(mode);
}

void PaymentStatusSelector::paintEvent(QPaintEvent*) {
    // In mobile style the PavuCard around the options provides the panel, so nothing is painted
    // behind the title.
    if (params_.mobileStyle) return;
    paintRoundedFill(*this, R::color().grey10, R::radius().radius8);
}

}  // namespace pos_module
