/*
 * Implements a button that starts a coroutine on a tap and shows a spinner until it ends. A left
 * press and release inside the widget, or a direct call, reaches press(), which starts
 * handlePress() unless the button is busy. The loading_ flag ties the parts together: it blocks
 * further taps, selects what paintEvent draws and spans the life of the spinner timer. Exceptions
 * from the operation are caught and passed to one sink shared by all buttons, or logged when none
 * is installed.
 */
#include "zu_devora_zar/src/async_button.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimerEvent>

#include <cmath>
#include <numbers>

namespace zu_devora_zar {

namespace {
// A function-local static is built on first use, so a sink can be installed early without
// depending on the order of static initialisation. It starts empty.
AsyncButton::ErrorSink& errorSink() {
    static AsyncButton::ErrorSink sink;
    return sink;
}

// An exception_ptr cannot be inspected directly, so without a sink it is rethrown to reach what().
// The catch-all handles thrown types that do not derive from std::exception.
void reportUncaught(std::exception_ptr error) {
    if (errorSink()) return errorSink()(error);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning().noquote() << "AsyncButton operation failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "AsyncButton operation failed";
    }
}
}  // namespace

AsyncButton::AsyncButton(Operation onPressed, QString text, QWidget* parent)
    : QWidget(parent), onPressed_(std::move(onPressed)), text_(std::move(text)) {
    setFixedHeight(height_);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void AsyncButton::setTextColor(const QColor& color) {
    textColor_ = color;
    update();
}
void AsyncButton::setFontSize(qreal size) {
    fontSize_ = size;
    update();
}
void AsyncButton::setBorderRadius(qreal radius) {
    borderRadius_ = radius;
    update();
}
// height_ is kept as well because sizeHint() reports it.
void AsyncButton::setHeight(int height) {
    height_ = height;
    setFixedHeight(height);
}

void AsyncButton::setUncaughtErrorSink(ErrorSink sink) {
    errorSink() = std::move(sink);
}

QSize AsyncButton::sizeHint() const {
    QFont f = font();
    f.setPixelSize(qRound(fontSize_));
    return {QFontMetrics(f).horizontalAdvance(text_) + 48, height_};
}

void AsyncButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Highlight);  // the theme's primary colour
    if (loading_) fill.setAlphaF(fill.alphaF() * 0.5);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), borderRadius_, borderRadius_);
    p.fillPath(box, fill);
    if (loading_) {
        // small spinner of twelve ticks, radius 10, the brightest tick turning
        const QPointF c = QRectF(rect()).center();
        for (int i = 0; i < 12; ++i) {
            const double a = (i * 30.0) * std::numbers::pi / 180.0;
            QColor tick = Qt::white;
            // The offset runs from 0 to 11, giving an alpha from 0.25 to 1. At step 0 tick 11 is
            // the brightest; at step 1 it is tick 0, since (0 - 1 + 12) % 12 is 11. Adding 12
            // keeps the remainder from going negative.
            tick.setAlphaF(0.25 + 0.75 * (((i - spinnerStep_ + 12) % 12) / 11.0));
            p.setPen(QPen(tick, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c + QPointF(std::cos(a) * 5, std::sin(a) * 5),
                       c + QPointF(std::cos(a) * 10, std::sin(a) * 10));
        }
        // Leaves before the label is drawn, so the spinner takes its place.
        return;
    }
    QFont f = font();
    f.setPixelSize(qRound(fontSize_));
    f.setBold(true);
    p.setFont(f);
    p.setPen(textColor_);
    p.drawText(rect(), Qt::AlignCenter, text_);
}

void AsyncButton::mousePressEvent(QMouseEvent* event) {
    if (loading_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
}

void AsyncButton::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only after a press that this button accepted, so a press made while busy
    // gives no tap later.
    if (!pressed_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    // while busy the button has no tap action at all
    if (rect().contains(event->position().toPoint())) press();
}

void AsyncButton::press() {
    if (!loading_) handlePress();
}

void AsyncButton::timerEvent(QTimerEvent* event) {
    if (event->timerId() != spinnerTimer_) return QWidget::timerEvent(event);
    spinnerStep_ = (spinnerStep_ + 1) % 12;
    update();
}

// Runs synchronously up to the first suspension, so loading_ is set before press() returns and a
// second tap is refused.
QCoro::Task<> AsyncButton::handlePress() {
    // The button can be destroyed while the operation is suspended. The guarded pointer then turns
    // null, and the members must not be touched.
    QPointer<AsyncButton> self(this);
    loading_ = true;
    // One step each 80 ms and twelve steps make a full turn in about a second.
    spinnerTimer_ = startTimer(80);
    setCursor(Qt::ArrowCursor);
    update();
    // the operation's own copy lives in this frame, so removing the button mid-run is safe
    const Operation operation = onPressed_;
    std::exception_ptr error;
    try {
        if (operation) co_await operation();
    } catch (...) {
        // The error is held until the button is idle again, so the sink finds it restored. It is
        // reported even when the button is gone.
        error = std::current_exception();
    }
    if (self) {
        loading_ = false;
        killTimer(spinnerTimer_);
        spinnerTimer_ = 0;
        setCursor(Qt::PointingHandCursor);
        update();
    }
    if (error) reportUncaught(error);
}

}  // namespace zu_devora_zar
