/*
 * Paints the header row of a day's group with its date and amount. The two factories fix the sign
 * and the amount's colour, then pass the texts to setGroup, which also serves later changes.
 * Painting and the accessible name both take the amount from amountText, so what is read aloud
 * matches what is drawn.
 */
#include "core_module/src/ui/grouped_list/date_group_header.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"

#include <QPainter>
#include <QPainterPath>

namespace core_module {

namespace {
const QColor kRefundRed = QColor::fromRgba(0xFFE35957u);
}  // namespace

DateGroupHeader::DateGroupHeader(QString prefix, QColor amountColor, QWidget* parent)
    : QWidget(parent), prefix_(std::move(prefix)), amountColor_(std::move(amountColor)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

DateGroupHeader* DateGroupHeader::orderDay(const QString& date, const QString& value, QWidget* parent) {
    // The theme colour is read once here; a header that already exists keeps it when the scheme
    // changes.
    auto* header = new DateGroupHeader(QString(), R::colorThemeExtension().colors->theme, parent);
    header->setGroup(date, value);
    return header;
}

DateGroupHeader* DateGroupHeader::refundDay(const QString& date, const QString& value, QWidget* parent) {
    auto* header = new DateGroupHeader(QStringLiteral("-"), kRefundRed, parent);
    header->setGroup(date, value);
    return header;
}

void DateGroupHeader::setGroup(const QString& date, const QString& value) {
    // Equal texts leave early, which spares a repaint when the same group is set again.
    if (date == date_ && value == value_) return;
    date_ = date;
    value_ = value;
    setAccessibleName(date_ + QLatin1Char(' ') + amountText());
    update();
}

QString DateGroupHeader::amountText() const {
    // The prefix goes in front of the whole formatted amount, so a refund's minus sign comes
    // before whatever formatCurrency puts first.
    return prefix_ + formatCurrency(value_);
}

QSize DateGroupHeader::sizeHint() const {
    return {200, kHeight};
}

void DateGroupHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The grey must be painted first, since it shows through where the white band's corners are
    // cut away.
    p.fillRect(rect(), R::color().backgroundGray);

    // the band's top corners are round; the bottom joins the group's white list
    const QRectF band(rect());
    QPainterPath path;
    path.moveTo(band.left(), band.bottom() + 1);
    path.lineTo(band.left(), band.top() + kRadius);
    // The corner itself is the control point, so the curve bends from 8 px below it to 8 px beside
    // it.
    path.quadTo(band.topLeft(), QPointF(band.left() + kRadius, band.top()));
    path.lineTo(band.right() + 1 - kRadius, band.top());
    path.quadTo(QPointF(band.right() + 1, band.top()), QPointF(band.right() + 1, band.top() + kRadius));
    path.lineTo(band.right() + 1, band.bottom() + 1);
    path.closeSubpath();
    p.fillPath(path, R::color().backgroundWhite);

    // Both texts share this inset rectangle and differ only in alignment.
    const QRect content = rect().adjusted(kInset, 0, -kInset, 0);
    const TextStyle style = R::style().bodyMedium;
    p.setFont(style.font());
    p.setPen(QColor(Qt::black));
    p.drawText(content, Qt::AlignLeft | Qt::AlignVCenter, date_);
    p.setFont(style.bold().font());
    p.setPen(amountColor_);
    p.drawText(content, Qt::AlignRight | Qt::AlignVCenter, amountText());
}

}  // namespace core_module
