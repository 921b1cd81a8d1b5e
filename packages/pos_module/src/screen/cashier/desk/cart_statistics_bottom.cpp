/*
 * Draws a coloured bar that sums up the cart in one line of text and calls a function when it is
 * clicked. The constructor builds the bar and then fills it through update, the same method that
 * later changes go through, so the text and the accessible name stay equal.
 */
#include "pos_module/src/screen/cashier/desk/cart_statistics_bottom.h"

#include "core_module/src/design/r.h"
#include "core_module/src/design/text_color.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/rounded_fill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace pos_module {

namespace {

// For a count of 2 and a quantity of 5 this gives "2 ", the items() text, ", 5 " and the qty()
// text.
QString cartStatisticsText(const core_module::QuantityElement& quantity, int64_t count) {
    const auto s = pos_module::PosTexts::current();
    return QString::number(count) + QLatin1Char(' ') + s.items() + QStringLiteral(", ") +
           quantity.toString() + QLatin1Char(' ') + s.qty();
}

}  // namespace

CartStatisticsBottom::CartStatisticsBottom(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("CartStatisticsBottom"));
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::white);
    setPalette(ground);
    auto* outer = new QVBoxLayout(this);
    // The inset is added to the lower margin: with an inset of 20 it becomes 32, and the bar keeps
    // its height.
    outer->setContentsMargins(16, 12, 16, 12 + params_.bottomInset);
    bar_ = new RoundedFill(core_module::R::colorThemeExtension().colors->theme, 8);
    bar_->setFixedHeight(44);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(16);
    icon_ = new CellIcon(QStringLiteral("images/cart.svg"), QSizeF(24, 24), QColor(Qt::white));
    icon_->setFixedSize(24, 24);
    row->addWidget(icon_);
    text_ = new QLabel;
    QFont bold = text_->font();
    bold.setBold(true);
    text_->setFont(bold);
    core_module::setTextColor(*text_, Qt::white);
    row->addWidget(text_, 1);
    row->addWidget(new CellIcon(QStringLiteral("images/arrow_right.svg"), QSizeF(16, 16), QColor(Qt::white)));
    outer->addWidget(bar_);
    setCursor(Qt::PointingHandCursor);
    // Must come after text_ is created, as update writes to it.
    update(params_.totalQuantity, params_.skuCount);
}

void CartStatisticsBottom::update(core_module::QuantityElement totalQuantity, int64_t skuCount) {
    params_.totalQuantity = totalQuantity;
    params_.skuCount = skuCount;
    text_->setText(cartStatisticsText(totalQuantity, skuCount));
    setAccessibleName(text_->text());
}

QString CartStatisticsBottom::text() const {
    return text_->text();
}

// Acts on release, so moving the pointer off the widget before letting go cancels the click.
void CartStatisticsBottom::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

// Without an onTap function a click does nothing.
void CartStatisticsBottom::press() {
    if (params_.onTap) params_.onTap();
}

}  // namespace pos_module
