#include "core_module/src/design/box_style.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace core_module {

void styleWhiteCard(QWidget& box, const QString& objectName, int radius) {
    box.setObjectName(objectName);
    box.setAttribute(Qt::WA_StyledBackground);
    box.setStyleSheet(
        QStringLiteral("#%1 { background: white; border-radius: %2px; }").arg(objectName).arg(radius));
}

void dropShadow(QWidget& target, const QColor& color, const QPointF& offset, qreal blurRadius) {
    auto* shadow = new QGraphicsDropShadowEffect(&target);
    shadow->setColor(color);
    shadow->setOffset(offset);
    shadow->setBlurRadius(blurRadius);
    target.setGraphicsEffect(shadow);
}

}  // namespace core_module
