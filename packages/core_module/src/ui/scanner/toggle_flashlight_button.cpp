/*
 * Draws a torch button and keeps its look in step with the light status that the scanning
 * controller reports. Construction starts a status read, and a tap switches the light and then
 * reads again, so the picture changes only after the controller has answered. Both coroutines hold
 * a guarded pointer to the widget, since it may be deleted while they wait.
 */
#include "core_module/src/ui/scanner/toggle_flashlight_button.h"

#include "core_module/src/ui/scanner/scanner_platform.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace core_module {

ToggleFlashlightButton::ToggleFlashlightButton(ScanningController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Flashlight"));
    setAccessibleDescription(QStringLiteral("off"));
    readStatus();
}

QCoro::Task<> ToggleFlashlightButton::readStatus() {
    QPointer<ToggleFlashlightButton> self(this);
    // The controller is held weakly; once it is gone the last known state stays on show.
    if (!controller_) co_return;
    const bool on = co_await controller_->lightStatus();
    if (!self) co_return;
    isOn_ = on;
    setAccessibleDescription(isOn_ ? QStringLiteral("on") : QStringLiteral("off"));
    update();
}

QCoro::Task<> ToggleFlashlightButton::press() {
    QPointer<ToggleFlashlightButton> self(this);
    if (!controller_) co_return;
    co_await controller_->switchLight();
    if (!self) co_return;
    co_await readStatus();
}

void ToggleFlashlightButton::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the button cancels the tap. The returned task is dropped, which does not
    // stop it: a QCoro task runs on without an awaiter.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

void ToggleFlashlightButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // a torch in a 24 x 24 box, centred; struck through while off
    p.translate((width() - kIconSize) / 2.0, (height() - kIconSize) / 2.0);
    // The points are box coordinates: in a 40 x 40 button the box starts at (40 - 24) / 2 = 8 on
    // both axes.
    QPainterPath torch;
    torch.addPolygon(QPolygonF({{6, 2}, {18, 2}, {18, 6}, {15, 10}, {15, 22}, {9, 22}, {9, 10}, {6, 6}}));
    torch.closeSubpath();
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (isOn_) {
        p.fillPath(torch, Qt::white);
    } else {
        p.drawPath(torch);
        p.drawLine(QPointF(3, 3), QPointF(21, 21));
    }
}

}  // namespace core_module
