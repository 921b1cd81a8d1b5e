/*
 * Builds the customer area of a redemption dialog once, with all of its states in one column, and
 * then switches between them by visibility. The constructor creates the heading with its edit
 * chip, the dashed add area and the customer card, and ends by entering the state without a
 * customer. From then on setCustomer() is the single place that decides which parts show and what
 * the card says. The edit chip and the add area each hold a copy of the same tap callback, so the
 * owner handles choosing and changing alike.
 */
#include "pos_module/src/screen/redemption/redeem_customer_selector_view.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pos_module {

namespace {

QColor redeemSelectorTheme() {
    return core_module::R::colorThemeExtension().colors->theme;
}

// Wraps a widget as a tappable area that is announced as a button under the given name. The area
// is created without a parent; the layout it is added to gives it one.
zu_devora_zar::SingleGestureDetector* redeemSelectorTapArea(QWidget* child, const QString& name,
                                                            std::function<void()> onTap) {
    auto* area = new zu_devora_zar::SingleGestureDetector;
    area->setChild(child);
    area->setAccessibleName(name);
    area->setProperty("accessibleRole", QStringLiteral("button"));
    area->setOnTap(std::move(onTap));
    area->setCursor(Qt::PointingHandCursor);
    // The child may be lower than a comfortable touch target, like the dashed box at 36, so the
    // area around it sets the minimum.
    area->setMinimumHeight(core_module::kMinTouchTarget);
    return area;
}

}  // namespace

RedeemDashedBox::RedeemDashedBox(QColor color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedHeight(36);
}

void RedeemDashedBox::setColor(QColor color) {
    // An unchanged colour schedules no repaint, so paintCount() doesn't rise for it.
    if (color == color_) return;
    color_ = color;
    update();
}

void RedeemDashedBox::paintEvent(QPaintEvent*) {
    ++paints_;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill is a copy at 10% opacity; color_ itself stays as it is for the outline.
    QColor fill = color_;
    fill.setAlphaF(0.1);
    QPen pen(color_, 1);
    // Dash lengths are in units of the pen width, so at width 1 this draws 2 on and 2 off.
    pen.setDashPattern({2, 2});
    painter.setPen(pen);
    painter.setBrush(fill);
    // The pen is centred on the path, so half its width falls outside. Moving each edge in by 0.5
    // keeps the line inside the widget: at a height of 36 the path runs from 0.5 to 35.5 and the
    // stroke covers 0 to 36.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

RedeemCustomerSelectorView::RedeemCustomerSelectorView(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    const QColor theme = redeemSelectorTheme();
    auto* column = core_module::columnLayout(this, {}, 8);

    auto* head = new QHBoxLayout;
    auto* title = new QLabel(s.customer() + QStringLiteral(":"));
    title->setFixedHeight(26);
    head->addWidget(title);
    head->addStretch(1);
    auto* editChip = new QWidget;
    editChip->setObjectName(QStringLiteral("redeemEditChip"));
    // The object name in the selector limits the background and radius to the chip itself; a bare
    // rule would also reach the child widgets.
    editChip->setStyleSheet(QStringLiteral("#redeemEditChip { background: #F2F4F7; border-radius: 4px; }"));
    auto* editRow = new QHBoxLayout(editChip);
    editRow->setContentsMargins(6, 2, 6, 2);
    auto* editText = new QLabel(s.edit());
    editText->setStyleSheet(QStringLiteral("color: %1;").arg(theme.name()));
    editRow->addWidget(editText);
    editRow->addWidget(new core_module::AssetImage(QStringLiteral("images/edit.svg"), QSizeF(14, 14), theme));
    // onTap is passed by copy because the add area below needs it too; moving it here would leave
    // that one without a callback.
    edit_ = redeemSelectorTapArea(editChip, s.edit(), onTap);
    head->addWidget(edit_);
    column->addLayout(head);

    dashed_ = new RedeemDashedBox(theme);
    auto* addRow = new QHBoxLayout(dashed_);
    addRow->setAlignment(Qt::AlignCenter);
    addRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/new_customers.svg"), QSizeF(16, 16), theme));
    auto* addText = new QLabel(s.add_customer());
    addText->setStyleSheet(QStringLiteral("color: %1;").arg(theme.name()));
    addRow->addWidget(addText);
    add_ = redeemSelectorTapArea(dashed_, s.add_customer(), onTap);
    column->addWidget(add_);

    card_ = new QWidget;
    card_->setObjectName(QStringLiteral("redeemCustomerCard"));
    card_->setStyleSheet(QStringLiteral("#redeemCustomerCard { background: #F9FAFB; border-radius: 6px; }"));
    auto* cardRow = new QHBoxLayout(card_);
    cardRow->setContentsMargins(8, 8, 8, 8);
    cardRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/ic_def_avator.svg"), QSizeF(40, 40)));
    auto* texts = new QVBoxLayout;
    name_ = new QLabel;
    name_->setWordWrap(true);
    name_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    texts->addWidget(name_);
    points_ = new QLabel;
    // The points text carries its own bold and colour tags, so the format is set outright instead
    // of being detected.
    points_->setTextFormat(Qt::RichText);
    texts->addWidget(points_);
    cardRow->addLayout(texts, 1);
    column->addWidget(card_);
    // Has to come last: setCustomer() dereferences the edit, add and card widgets made above.
    setCustomer(std::nullopt, 0);
}

void RedeemCustomerSelectorView::setCustomer(const std::optional<data_module::MemberEntity>& customer,
                                             int64_t availablePoints) {
    const auto s = pos_module::PosTexts::current();
    edit_->setVisible(customer.has_value());
    add_->setVisible(!customer);
    card_->setVisible(customer.has_value());
    // Without a customer the hidden card keeps its previous name and points; they are overwritten
    // when the next customer is set.
    if (!customer) return;
    name_->setText(!customer->name.empty() ? QString::fromStdString(customer->name) : QStringLiteral("--"));
    // The theme colour is read afresh on each call, while the chip and the add text keep the one
    // from construction. With 350 points, %3 becomes 350 in bold.
    points_->setText(QStringLiteral("(%1:<b style=\"color:%2\">%3</b>)")
                         .arg(s.available_points(), redeemSelectorTheme().name())
                         .arg(availablePoints));
    points_->setAccessibleName(QStringLiteral("%1: %2").arg(s.available_points()).arg(availablePoints));
}

}  // namespace pos_module
