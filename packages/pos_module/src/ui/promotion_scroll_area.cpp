#include "pos_module/src/ui/promotion_scroll_area.h"

#include <QScrollArea>

namespace pos_module::detail {

QScrollArea* makePromotionScrollArea(QWidget* content, const QString& objectName) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(objectName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // by name only: a bare rule would reach every row inside
    scroll->setStyleSheet(QStringLiteral("QScrollArea#%1, QScrollArea#%1 > QWidget#qt_scrollarea_viewport, "
                                         "QScrollArea#%1 > QWidget#qt_scrollarea_viewport > QWidget "
                                         "{ background: transparent; }")
                              .arg(objectName));
    scroll->setWidget(content);
    return scroll;
}

}  // namespace pos_module::detail
