#include "core_module/src/ui/common/dialog_route.h"

#include "core_module/src/base/signal_or_destroyed.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QVariantAnimation>

#include <algorithm>

namespace core_module {

namespace {

DialogRoute::FirstControlFinder firstControlFinder = nullptr;
// The control whose focus was taken away to nowhere last (a page clears the focus before it opens
// a sheet, to end an edit): the opener of a route opened while nothing has the focus. Never a text
// box, which would take the next scan's keys.
QPointer<QWidget> focusClearedFrom;

void followClearedFocus() {
    static const bool following = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
            const bool typesText = old && old->testAttribute(Qt::WA_InputMethodEnabled);
            focusClearedFrom = !now && old && !typesText ? old : nullptr;
        });
        return true;
    }();
    (void)following;
}

QWidget* openerNow() {
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return focusClearedFrom && focusClearedFrom->isVisible() ? focusClearedFrom.data() : nullptr;
}

bool canTakeFocus(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

std::vector<QPointer<QWidget>> ancestorsOf(QWidget* w) {
    std::vector<QPointer<QWidget>> chain;
    for (QWidget* up = w ? w->parentWidget() : nullptr; up; up = up->parentWidget()) {
        chain.emplace_back(up);
        if (up->isWindow()) break;
    }
    return chain;
}

// The first control of the nearest part of the page still shown, else of the window.
QWidget* firstControlNear(const std::vector<QPointer<QWidget>>& ancestors, QWidget* window) {
    if (!firstControlFinder) return nullptr;
    for (const auto& up : ancestors) {
        if (!canTakeFocus(up)) continue;
        if (QWidget* first = firstControlFinder(*up, false)) return first;
    }
    return window ? firstControlFinder(*window, false) : nullptr;
}

// Keeps the keyboard after a route: where the control it went back to is removed or hidden while
// it still has the focus (the page rebuilt on the route's answer), the focus goes to the first
// control of what is left around it. Done once the focus moves on.
class FocusKeeper : public QObject {
public:
    FocusKeeper(QWidget* kept, QWidget* window)
        : QObject(window), kept_(kept), keptAddress_(kept), ancestors_(ancestorsOf(kept)), window_(window) {
        connect(kept, &QObject::destroyed, this, [this] { refocusLater(); });
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // hidden or removed, the kept control passes the focus on along Qt's chain, or nowhere
            if (old == keptAddress_ && !canTakeFocus(kept_)) return refocusLater();
            if (now && now != keptAddress_) deleteLater();
        });
    }

private:
    void refocusLater() {
        if (refocusing_) return;
        refocusing_ = true;
        QMetaObject::invokeMethod(
            this, [this] { refocus(); }, Qt::QueuedConnection);
    }
    void refocus() {
        const QWidget* now = QApplication::focusWidget();
        if (!(now && now == kept_ && canTakeFocus(now))) {
            if (QWidget* first = firstControlNear(ancestors_, window_)) first->setFocus(Qt::OtherFocusReason);
        }
        deleteLater();
    }

    QPointer<QWidget> kept_;
    const QWidget* keptAddress_;  // compared only: it may be gone
    std::vector<QPointer<QWidget>> ancestors_;
    QPointer<QWidget> window_;
    bool refocusing_ = false;
};

// The topmost route of its window, the one the keyboard belongs in.
bool isTopRoute(const DialogRoute& route) {
    const QWidget* window = route.parentWidget();
    if (!window) return false;
    const DialogRoute* top = nullptr;
    for (const QObject* o : window->children())
        if (auto* r = qobject_cast<const DialogRoute*>(o); r && !r->isHidden() && !r->isPopped()) top = r;
    return top == &route;
}

// Keeps the keyboard in a route whose content draws itself after it opened (a loading state
// replaced by the form, a header drawn again): while the route is on top, a focus that went
// nowhere, stayed on the route or fell out of it to the page below goes to the content's first
// control, once the content shows something new or the focus falls out.
class ContentFocus : public QObject {
public:
    explicit ContentFocus(DialogRoute& route) : QObject(&route), route_(&route) {
        qApp->installEventFilter(this);
        // a focus cleared to nowhere is often an edit ended before a sheet opens over the route:
        // only what the content shows next, or a focus fallen to the page, moves it
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && now != route_ && !route_->isAncestorOf(now)) placeLater();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && route_->content() && route_->content()->isAncestorOf(w)) placeLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void placeLater() {
        if (scheduled_) return;
        scheduled_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                scheduled_ = false;
                place();
            },
            Qt::QueuedConnection);
    }
    void place() {
        QWidget* content = route_->content();
        if (!content || !firstControlFinder || route_->isPopped() || !route_->isVisible() ||
            !isTopRoute(*route_))
            return;
        QWidget* focus = QApplication::focusWidget();
        const bool inRoute = focus && focus != route_ && route_->isAncestorOf(focus) && focus->isVisible();
        // a popup of the route's own (a menu, a drop-down) is a window of its own: left alone
        if (inRoute || (focus && focus->window() != route_->window())) return;
        // not a text box: one taken mid-way would end an edit elsewhere or take a scan's keys
        if (QWidget* first = firstControlFinder(*content, false)) first->setFocus(Qt::OtherFocusReason);
    }

    DialogRoute* route_;
    bool scheduled_ = false;
};

}  // namespace

void DialogRoute::setFirstControlFinder(FirstControlFinder finder) {
    firstControlFinder = finder;
    if (qApp) followClearedFocus();
}

DialogRoute::DialogRoute(QWidget* window, QWidget* content, Placement placement, QColor barrierColor,
                         bool barrierDismissible)
    : QWidget(window),
      content_(content),
      placement_(placement),
      barrierColor_(barrierColor),
      barrierDismissible_(barrierDismissible),
      focusBefore_(openerNow()),
      openerAncestors_(ancestorsOf(focusBefore_)) {
    setFocusPolicy(Qt::StrongFocus);
    if (content_) content_->setParent(this);
    if (qApp) new ContentFocus(*this);
    if (window) {
        window->installEventFilter(this);
        setGeometry(window->rect());
    }
    if (placement_ == Placement::right) {
        slideIn_ = new QVariantAnimation(this);
        slideIn_->setDuration(kSideSheetSlideMs);
        slideIn_->setStartValue(0.0);
        slideIn_->setEndValue(1.0);
        slideIn_->setEasingCurve(QEasingCurve::OutCubic);
        connect(slideIn_, &QVariantAnimation::valueChanged, this, [this] { placeContent(); });
        slideIn_->start();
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
    giveFocusBack();
    Q_EMIT finished(result.has_value(), result.value_or(QVariant()));
    deleteLater();
}

// Hidden, the route hands the focus to the next control of its window (often a search field, which
// then takes the next scan's keys): it goes back where it was before the route opened, else to the
// first control that is no text box of what is left around the opener.
void DialogRoute::giveFocusBack() {
    QWidget* now = QApplication::focusWidget();
    QWidget* target = focusTarget();
    if (!target) {
        if (now && now->window() == window()) now->clearFocus();
        return;
    }
    if (now != target) target->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() == target) new FocusKeeper(target, window());
}

QWidget* DialogRoute::focusTarget() const {
    if (canTakeFocus(focusBefore_)) return focusBefore_;
    return firstControlNear(openerAncestors_, window());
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
    auto* route = new DialogRoute(window, content, placement, barrierColor, barrierDismissible);
    // listening before the route shows: it may end while it is being shown
    auto ending = signalOrDestroyed(route, &DialogRoute::finished);
    route->show();
    route->raise();
    route->setFocus();
    const auto ended = co_await std::move(ending);
    if (!ended || !std::get<0>(*ended)) co_return std::nullopt;
    const QVariant result = std::get<1>(*ended);
    co_return result;
}

bool DialogRoute::event(QEvent* event) {
    // Escape is the route's before any shortcut of the window (whose Escape would pop the page under
    // it): a route that a tap beside it closes closes on Escape from whatever in it has the focus
    if (event->type() == QEvent::ShortcutOverride && barrierDismissible_ && !popped_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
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

void DialogRoute::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // the route itself takes no keys but Escape, which reaches it from its content too
    if (!content_ || !firstControlFinder || popped_) return;
    if (QWidget* first = firstControlFinder(*content_, true)) first->setFocus(event->reason());
}

void DialogRoute::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeContent();
}

void DialogRoute::placeContent() {
    if (!content_) return;
    const QSize available = size();
    if (placement_ == Placement::center) {
        const QSize most = content_->maximumSize();
        if (most.width() >= available.width() && most.height() >= available.height()) {
            content_->setGeometry(rect());  // a dialog brings its own full-size surface
            return;
        }
        // a box of limited size (a fixed width) sits in the middle, as tall as it asks: given the
        // whole window it was pinned to the top left corner
        const int w = std::clamp(available.width(), content_->minimumWidth(), most.width());
        int h = content_->hasHeightForWidth() ? content_->heightForWidth(w) : content_->sizeHint().height();
        h = std::clamp(h, content_->minimumHeight(),
                       std::max(content_->minimumHeight(), std::min(most.height(), available.height())));
        QRect box(0, 0, w, h);
        box.moveCenter(rect().center());
        box.moveTop(std::max(0, box.top()));  // one taller than the window keeps its top in sight
        content_->setGeometry(box);
        return;
    }
    if (placement_ == Placement::right) {
        // a side sheet keeps its own width, stands at full height and slides in by its width
        const int w = std::min(std::max(content_->sizeHint().width(), content_->minimumWidth()),
                               std::min(content_->maximumWidth(), available.width()));
        const qreal shown = slideIn_ ? slideIn_->currentValue().toReal() : 1.0;
        const int offset = qRound(w * (1.0 - shown));
        content_->setGeometry(available.width() - w + offset, 0, w, available.height());
        return;
    }
    // a sheet spans the width and sits on the bottom edge, as tall as it asks (within its own limit)
    const int w = available.width();
    int h = content_->hasHeightForWidth() ? content_->heightForWidth(w) : content_->sizeHint().height();
    h = std::clamp(h, content_->minimumHeight(), std::min(content_->maximumHeight(), available.height()));
    content_->setGeometry(0, available.height() - h, w, h);
}

}  // namespace core_module
