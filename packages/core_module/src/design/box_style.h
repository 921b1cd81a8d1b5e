#pragma once

#include <QtCore/qglobal.h>

class QColor;
class QPointF;
class QString;
class QWidget;

namespace core_module {

// Names `box` and paints it white with corners rounded by `radius`, through a style sheet on that
// name, so that the boxes inside it keep their own look.
void styleWhiteCard(QWidget& box, const QString& objectName, int radius);

// Casts a shadow of `color` under `target`, moved by `offset` and blurred over `blurRadius`.
void dropShadow(QWidget& target, const QColor& color, const QPointF& offset, qreal blurRadius);

}  // namespace core_module
