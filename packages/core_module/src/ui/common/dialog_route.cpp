#include "core_module/src/ui/common/dialog_route.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace core_module {

namespace {

// Carries a route's end to whoever awaits it. QCoro delivers a signal queued to its sender, and
// a route deleted before that delivery (its deleteLater flushed first, its window closed) would
// take its end along and leave the waiter suspended for good.
class DialogRouteEnding : public QObject {
    Q_OBJECT
public:
    std::optional<std::optional<QVariant>> outcome;
    void deliver(bool hasResult, const QVariant& result) {
        outcome = hasResult ? std::optional<QVariant>(result) : std::nullopt;
        Q_EMIT ended();
    }
Q_SIGNALS:
    void ended();
};

}  // namespace

DialogRoute::DialogRoute(QWidget* window, QWidget* content, Placement placement, QColor barrierColor,
                         bool barrierDismissible)
    : QWidget(window),
      content_(content),
      placement_(placement),
      barrierColor_(barrierColor),
      barrierDismissible_(barrierDismissible) {
    setFocusPolicy(Qt::StrongFocus);
    if (content_) content_->setParent(this);
    if (window) {
        window->installEventFilter(this);
        setGeometry(window->rect());
    }
}

DialogRoute::~DialogRoute() {
    // removed with its window: whoever waits gets an end without result
    if (!popped_) {
        popped_ = true;
        Q_EMIT finished(false, QVariant());
    }
}

void DialogRoute::pop(std::optional<QVariant> result) {
    if (popped_) return;  // a route ends once, with its first pop
    popped_ = true;
    hide();
    Q_EMIT finished(result.has_value(), result.value_or(QVariant()));
    deleteLater();
}

QWidget* DialogRoute::hostWindow() {
    if (auto* active = QApplication::activeWindow()) return active;
    for (auto* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<DialogRoute*>(w)) return w;
    return nullptr;
}

QCoro::Task<std::optional<QVariant>> DialogRoute::open(QWidget* content, Placement placement,
                                                       QColor barrierColor, QWidget* window,
                                                       bool barrierDismissible) {
    if (!window) window = hostWindow();
    auto ending = std::make_unique<DialogRouteEnding>();
    auto* route = new DialogRoute(window, content, placement, barrierColor, barrierDismissible);
    connect(route, &DialogRoute::finished, ending.get(),
            [to = ending.get()](bool hasResult, const QVariant& result) { to->deliver(hasResult, result); });
    route->show();
    route->raise();
    route->setFocus();
    if (!ending->outcome) co_await qCoro(ending.get(), &DialogRouteEnding::ended);
    const std::optional<QVariant> outcome = *ending->outcome;
    co_return outcome;
}

bool DialogRoute::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void DialogRoute::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), barrierColor_);
}

void DialogRoute::mousePressEvent(QMouseEvent* event) {
    // only taps that reach the barrier itself: the content keeps its own
    if (barrierDismissible_ && content_ && !content_->geometry().contains(event->position().toPoint())) pop();
    event->accept();
}

void DialogRoute::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DialogRoute::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeContent();
}

void DialogRoute::placeContent() {
    if (!content_) return;
    const QSize available = size();
    if (placement_ == Placement::center) {
        content_->setGeometry(rect());  // a dialog brings its own full-size surface
        return;
    }
    // a sheet spans the width and sits on the bottom edge, as tall as it asks (within its own limit)
    const int w = available.width();
    int h = content_->hasHeightForWidth() ? content_->heightForWidth(w) : content_->sizeHint().height();
    h = std::clamp(h, content_->minimumHeight(), std::min(content_->maximumHeight(), available.height()));
    content_->setGeometry(0, available.height() - h, w, h);
}

}  // namespace core_module

#include "dialog_route.moc"
