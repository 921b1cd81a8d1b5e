/*
 * Puts up a single short-lived label, fades it in, holds it and fades it out again. showToast()
 * builds the label, records it in slot() and hands it to place() for size and position, then
 * starts a timer whose callback runs the closing fade and closes the label. The label deletes
 * itself on close, so slot() is a guarded pointer that turns null by itself, and currentToast()
 * just reads it. Everything here touches widgets and that shared slot, so it has to run on the GUI
 * thread.
 */
#include "core_module/src/ui/component/toast.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/component/toast_label.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace core_module {

namespace {

constexpr int kShowMs = 2000;
constexpr int kFadeMs = 256;
constexpr double kAlignY = -0.8;  // -1 top .. 1 bottom

QPointer<QLabel>& slot() {
    static QPointer<QLabel> toast;
    return toast;
}

// With a host the toast is a child and moves in the host's coordinates; without one it is a window
// of its own, so the screen's origin has to be added. The width limit is set before adjustSize(),
// because the wrapped height depends on it.
void place(QLabel* toast) {
    const QWidget* host = toast->parentWidget();
    const QRect screen = toast->screen()->availableGeometry();
    const QSize area = host ? host->size() : screen.size();
    toast->setMaximumWidth(std::max(120, area.width() * 4 / 5));
    toast->adjustSize();
    const int x = (area.width() - toast->width()) / 2;
    // Maps -1..1 to a share of the free height: a 45-pixel toast in an 800-pixel area gets 755 *
    // 0.2 / 2 = 75.5, cut to 75.
    const int y = static_cast<int>((area.height() - toast->height()) * (1 + kAlignY) / 2);
    toast->move(host ? QPoint(x, y) : screen.topLeft() + QPoint(x, y));
}

}  // namespace

detail::ToastLabel::ToastLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setObjectName(QStringLiteral("pavuToast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setFont(R::style().bodyMedium.withSize(14).font());
    setStyleSheet(
        QStringLiteral("QLabel#pavuToast { background: rgba(0, 0, 0, 138); color: white;"
                       " border-radius: 8px; padding: 8px; }"));
}

void showToast(const std::optional<QString>& message) {
    if (!message || message->isEmpty()) return;
    // close() leads to a deferred deletion; slot() points at the new label by then, so the old
    // one's end does not clear it.
    if (auto old = slot()) old->close();  // at most one toast at a time

    QWidget* host = DialogRoute::hostWindow();
    auto* toast = new detail::ToastLabel(*message, host);
    if (!host) toast->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    slot() = toast;
    place(toast);
    auto* fade = new QGraphicsOpacityEffect(toast);
    toast->setGraphicsEffect(fade);
    toast->show();
    toast->raise();
    QAccessibleEvent shown(toast, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);

    auto* in = new QPropertyAnimation(fade, "opacity", toast);
    in->setDuration(kFadeMs);
    in->setStartValue(0.0);
    in->setEndValue(1.0);
    in->start(QAbstractAnimation::DeleteWhenStopped);

    QPointer<QLabel> guard(toast);
    // The label is the timer's context, so a toast replaced early takes its pending callback
    // along. It also owns the effect, so fade is valid whenever guard is.
    QTimer::singleShot(kShowMs, toast, [guard, fade] {
        if (!guard) return;
        auto* out = new QPropertyAnimation(fade, "opacity", guard);
        out->setDuration(kFadeMs);
        out->setStartValue(fade->opacity());
        out->setEndValue(0.0);
        QObject::connect(out, &QPropertyAnimation::finished, guard, [guard] {
            if (guard) guard->close();
        });
        out->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

QWidget* detail::currentToast() {
    return slot().data();
}

}  // namespace core_module
