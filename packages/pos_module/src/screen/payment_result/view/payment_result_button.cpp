/*
 * Builds a tappable card with an icon and a label, leaving tap handling to the
 * SingleGestureDetector base: the card becomes its child and the callback its tap handler. The
 * label is moved into label_ first, and both the text view and the accessible name read it from
 * there.
 */
#include "pos_module/src/screen/payment_result/view/payment_result_button.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QHBoxLayout>

namespace pos_module {

PaymentResultButton::PaymentResultButton(QString icon, QString label, std::function<void()> onTap,
                                         QWidget* parent)
    : zu_devora_zar::SingleGestureDetector(parent), label_(std::move(label)) {
    auto* card = new QWidget;
    // The style sheet selects by this name, so the background and radius stay on the card and are
    // not inherited by the icon and the text.
    card->setObjectName(QStringLiteral("PaymentResultButtonCard"));
    // A plain QWidget needs this attribute to paint a style sheet background reliably.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#PaymentResultButtonCard { background: %1; border-radius: 8px; }")
                            .arg(core_module::R::color().grey400.name()));
    card->setFixedHeight(56);
    auto* row = core_module::rowLayout(card, {16, 0, 16, 0}, 8);
    // Equal stretches on both sides keep the icon and label together in the middle at any width.
    row->addStretch();
    row->addWidget(new CellIcon(std::move(icon), QSizeF(24, 24)));
    row->addWidget(new core_module::TextView(label_, core_module::R::style().titleSmall));
    row->addStretch();
    setChild(card);
    setOnTap(std::move(onTap));
    setAccessibleName(label_);
    setCursor(Qt::PointingHandCursor);
}

}  // namespace pos_module
