/*
 * Stacks a FlowingBorder behind a child that a layout without margins stretches over the whole
 * view. The border is not in that layout, so resizeEvent() has to give it the view's size and keep
 * it at the bottom of the stack.
 */
#include "pos_module/src/ui/flowing_border_view.h"

#include "pos_module/src/ui/flowing_border.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace pos_module {

FlowingBorderView::FlowingBorderView(QWidget* child, bool, QWidget* parent) : QWidget(parent), child_(child) {
    setObjectName(QStringLiteral("FlowingBorderView"));
    border_ = new FlowingBorder({.strokeWidth = 1,
                                 .borderRadius = 8,
                                 .colors = {QColor::fromRgba(0xFFC544F7), QColor::fromRgba(0xFF004CFF),
                                            QColor::fromRgba(0xFFF2F6FF), QColor::fromRgba(0xFF008F1A)},
                                 .duration = std::chrono::milliseconds(2000)},
                                this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A null child is allowed; the view then shows the border alone.
    if (child_) {
        layout->addWidget(child_);
        child_->raise();
    }
}

void FlowingBorderView::resizeEvent(QResizeEvent* event) {
    border_->setGeometry(rect());
    border_->lower();
    QWidget::resizeEvent(event);
}

}  // namespace pos_module
