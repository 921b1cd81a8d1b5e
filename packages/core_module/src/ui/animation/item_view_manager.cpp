/*
 * Shows the current item's view in a band of fixed height while the view of the item before it
 * slides out. Each slide has its own controller, and a step of either goes through placeViews,
 * which sets position and opacity of both views from the two progress values. A new line swaps the
 * views first, then restarts both slides and schedules a flight. The timeout is started once, in
 * the constructor, and later items do not restart it.
 */
#include "core_module/src/ui/animation/item_view_manager.h"

#include "core_module/src/ui/animation/fly_animation_manager.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QResizeEvent>
#include <QTimer>

#include <QVariantAnimation>
#include <chrono>

namespace core_module {

namespace {

QEasingCurve itemEaseIn() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return curve;
}

QVariantAnimation* slideController(QObject* owner) {
    auto* controller = new QVariantAnimation(owner);
    controller->setDuration(ItemViewManager::kSlideMs);
    controller->setStartValue(0.0);
    controller->setEndValue(1.0);
    controller->setEasingCurve(itemEaseIn());
    return controller;
}

qreal progress(const QVariantAnimation* controller) {
    return controller->currentValue().toReal();
}

}  // namespace

ItemViewManager::ItemViewManager(Item item, Callbacks callbacks, OneShotTimerFactory timers, QWidget* parent)
    : QWidget(parent),
      item_(std::move(item)),
      callbacks_(std::move(callbacks)),
      slideIn_(slideController(this)),
      slideOut_(slideController(this)),
      flights_(new FlyAnimationManager(this)) {
    setFixedHeight(kHeight);
    connect(slideIn_, &QVariantAnimation::valueChanged, this, [this] { placeViews(); });
    connect(slideOut_, &QVariantAnimation::valueChanged, this, [this] { placeViews(); });
    // the previous line is fully transparent once it slid out
    connect(slideOut_, &QVariantAnimation::finished, this, [this] {
        previous_.reset();
        delete outView_;
        placeViews();
    });
    showViews();
    playInAnimation();
    if (!timers) timers = &DebounceTable::qtTimer;
    timer_ = timers(std::chrono::milliseconds(kTimeoutMs), [this] {
        if (callbacks_.onTimeout) callbacks_.onTimeout();
    });
    scheduleFlight();
}

ItemViewManager::~ItemViewManager() {
    timer_.reset();
    slideIn_->stop();
    slideOut_->stop();
    // a flight still on screen lives in the window's overlay: remove it with the card
    for (int number : flightNumbers_) delete flights_->flight(number);
}

void ItemViewManager::setItem(Item item) {
    if (!item) return;
    const Item old = item_;
    item_ = std::move(item);
    // No old item counts as a new line. On the same line only the quantity texts are compared: "2"
    // to "3" starts a flight, "2" to "2" does nothing.
    if (!old || !item_->sameLine(*old)) {
        previous_ = old;
        showViews();
        playInAnimation();
        playOutAnimation();
        scheduleFlight();
    } else if (item_->quantity() != old->quantity()) {
        scheduleFlight();
    }
}

void ItemViewManager::playInAnimation() {
    slideIn_->stop();
    slideIn_->setCurrentTime(0);
    slideIn_->start();
}

void ItemViewManager::playOutAnimation() {
    slideOut_->stop();
    slideOut_->setCurrentTime(0);
    slideOut_->start();
}

// After the next frame, so that the card's views are on screen when the picture leaves them.
void ItemViewManager::scheduleFlight() {
    // With this as the context object, a card destroyed before the timer fires gets no call.
    QTimer::singleShot(0, this, [this] { playAddToCartAnimation(); });
}

void ItemViewManager::playAddToCartAnimation() {
    if (!callbacks_.playAddToCartAnimation) return;
    // No number means that nothing flew. Numbers stay in the list after landing: the destructor's
    // lookup then gives null, which delete ignores.
    if (auto number = callbacks_.playAddToCartAnimation(*flights_)) flightNumbers_.push_back(*number);
}

qreal ItemViewManager::inOffset() const {
    return slideInOffset(progress(slideIn_));
}
qreal ItemViewManager::inOpacity() const {
    return progress(slideIn_);
}
qreal ItemViewManager::outOffset() const {
    return slideOutOffset(progress(slideOut_));
}
qreal ItemViewManager::outOpacity() const {
    return 1 - progress(slideOut_);
}

void ItemViewManager::showViews() {
    if (!callbacks_.createView) return;
    // At most two views are kept. When C arrives while A still slides out and B slides in, A is
    // deleted at once, B becomes the outgoing view and C the incoming one.
    delete outView_;
    outView_ = inView_;
    inView_ = item_ ? callbacks_.createView(*item_, this) : nullptr;
    for (QWidget* view : {outView_.data(), inView_.data()}) {
        if (!view) continue;
        view->setGraphicsEffect(new QGraphicsOpacityEffect(view));
        view->show();
    }
    if (inView_) inView_->raise();
    placeViews();
}

// the views span the card: a resize while no slide runs must not leave them at the old width
void ItemViewManager::resizeEvent(QResizeEvent* event) {
    placeViews();
    QWidget::resizeEvent(event);
}

void ItemViewManager::placeViews() {
    const auto place = [this](QWidget* view, qreal offset, qreal opacity) {
        if (!view) return;
        view->setGeometry(0, qRound(offset), width(), kHeight);
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect()))
            effect->setOpacity(opacity);
    };
    // At progress 0.25 the incoming view is at y = -60 with opacity 0.25, the outgoing one at y =
    // -20 with opacity 0.75.
    place(outView_, outOffset(), outOpacity());
    place(inView_, inOffset(), inOpacity());
}

}  // namespace core_module
