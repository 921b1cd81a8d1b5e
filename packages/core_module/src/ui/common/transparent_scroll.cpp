#include "core_module/src/ui/common/transparent_scroll.h"

#include <QScrollArea>

namespace core_module {

QScrollArea* transparentScroll(const QString& objectName, QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(objectName);
    // a surface that scrolls, not a stop for the keyboard: the controls in it take the focus
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("#%1 { background: transparent; }").arg(objectName));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
}

}  // namespace core_module
