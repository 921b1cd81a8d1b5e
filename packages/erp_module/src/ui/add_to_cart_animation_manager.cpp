/*
 * Flies a widget from a source to a target across their window. The manager measures both boxes in
 * window coordinates, numbers the flight and puts it on a click-through overlay, where an
 * animation drives its position, size and rounded mask. A registry shared by the whole program
 * holds guarded pointers, while the overlay owns the flights. A finished flight takes itself out
 * of the registry and is deleted later; clearing deletes the running ones at once. The manual
 * clock has to be set before a flight is made.
 */
#include "erp_module/src/ui/add_to_cart_animation_manager.h"

#include "core_module/src/ui/animation/fly_animation_manager.h"

#include <QChildEvent>
#include <QEvent>
#include <QMap>
#include <QPainterPath>
#include <QRegion>
#include <QVariantAnimation>

namespace erp_module {

namespace {

constexpr auto kAddToCartOverlayName = "AddToCartOverlay";

struct AddToCartRegistry {
    // Guarded pointers, because a window that closes deletes its overlay and flights without
    // telling the registry; such entries then read as null.
    QMap<int, QPointer<AddToCartParabola>> cache;
    int counter = 0;
    bool manualClock = false;
};

AddToCartRegistry& addToCartRegistry() {
    static AddToCartRegistry registry;
    return registry;
}

// Covers its window and follows its size while a flight is on; lets every click through. Idle it is
// hidden: an empty layer over the window would read to a screen reader as something over the page.
class AddToCartOverlay : public QWidget {
public:
    explicit AddToCartOverlay(QWidget* window) : QWidget(window) {
        setObjectName(QString::fromLatin1(kAddToCartOverlayName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
        // The filter lets the overlay see the window's resizes and new children without the window
        // knowing about it.
        window->installEventFilter(this);
        show();
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        // A child added later would be stacked above the overlay and cover the flights.
        if (watched == parentWidget() && event->type() == QEvent::ChildAdded) raise();
        // Events are only watched; the window still handles them itself.
        return false;
    }
    void childEvent(QChildEvent* event) override {
        QWidget::childEvent(event);
        // A removed child has already left the list, so an empty list means the last flight is
        // gone.
        if (event->removed() && findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) hide();
    }
};

// Visibility is asked relative to the window, so a widget on a hidden page is refused: its place
// would mean nothing on screen.
bool addToCartLaidOut(QWidget* widget, QWidget* window) {
    return widget && widget->window() == window && widget->isVisibleTo(window) && !widget->size().isEmpty();
}

}  // namespace

AddToCartParabola::AddToCartParabola(QRectF start, QRectF end, QWidget* child,
                                     std::function<void()> onComplete, QWidget* overlay)
    : QWidget(overlay), start_(start), end_(end), child_(child), controller_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("AddToCartParabola"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (child_) {
        // Reparenting makes the flight the owner of the child and also hides it, hence the show
        // that follows.
        child_->setParent(this);
        child_->show();
    }
    controller_->setDuration(kDurationMs);
    controller_->setStartValue(0.0);
    controller_->setEndValue(1.0);
    controller_->setEasingCurve(core_module::detail::FlyingPicture::easeIn());
    connect(controller_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { apply(value.toReal()); });
    // only a run to the end completes; a flight removed before says nothing
    connect(controller_, &QVariantAnimation::finished, this, [this, done = std::move(onComplete)] {
        if (controller_->currentTime() >= controller_->duration() && done) done();
    });
    // Places the first frame before showing, so the picture does not flash at a default position.
    apply(0);
    show();
    raise();
    controller_->start();
    // Paused rather than never started, so the controller is live and moves only when its time is
    // set by hand.
    if (AddToCartAnimationManager::manualClock()) controller_->pause();
}

// The left edge heads for a point half an end box's width right of the target's left edge. The
// term 400 * t * (1 - t) is 0 at both ends and 100 halfway. From (0, 500) to (600, 20) with boxes
// 100 by 100, t = 0.5 gives x = 325, y = 260 - 100 = 160, a side of 65 and a radius of 20.
AddToCartParabola::Frame AddToCartParabola::frameAt(const QRectF& start, const QRectF& end, qreal t) {
    const qreal x = start.left() + (end.left() + end.width() / 2 - start.left()) * t;
    const qreal y = start.top() + (end.top() - start.top()) * t - 400 * t * (1 - t);
    const qreal scale = 1.0 + (0.3 - 1.0) * t;
    return {QRectF(x, y, start.width() * scale, start.height() * scale), 40 * t};
}

void AddToCartParabola::apply(qreal t) {
    frame_ = frameAt(start_, end_, t);
    // Rounds outwards to whole pixels, so no fraction of the picture is cut off.
    const QRect box = frame_.rect.toAlignedRect();
    setGeometry(box);
    if (child_) child_->setGeometry(0, 0, box.width(), box.height());
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, box.width(), box.height()), frame_.radius, frame_.radius);
    // The mask clips the child too, which gives any widget round corners without its help. A
    // radius above half the box is limited to that half, so a small square box ends as a circle.
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}

std::optional<int> AddToCartAnimationManager::fly(QWidget* context, QWidget* child, QWidget* target,
                                                  QWidget* source) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window || !addToCartLaidOut(source, window) || !addToCartLaidOut(target, window)) {
        // The child is owned from the moment of the call, so a refusal must delete it too; the
        // caller never frees it.
        delete child;
        return std::nullopt;
    }
    const QRectF start(source->mapTo(window, QPoint(0, 0)), source->size());
    // Only the target's position counts; its size does not affect the flight.
    const QRectF end(target->mapTo(window, QPoint(0, 0)), source->size());
    auto& registry = addToCartRegistry();
    const int id = registry.counter++;
    auto* flight = new AddToCartParabola(
        start, end, child,
        [id] {
            // Looks the flight up by id instead of holding a pointer, so one already cleared is
            // simply not found. Deletion waits for the event loop because this runs inside a
            // signal of the flight's own controller.
            if (auto entry = addToCartRegistry().cache.take(id)) entry->deleteLater();
        },
        overlayOf(window));
    // Inserting after construction is early enough: the animation reaches its end from the event
    // loop, not within the constructor.
    registry.cache.insert(id, flight);
    return id;
}

void AddToCartAnimationManager::clear() {
    const auto flights = addToCartRegistry().cache.values();
    // The registry is emptied before the deletions, so nothing can look up a flight that is being
    // destroyed. Entries whose flight is already gone are null, and deleting null does nothing.
    addToCartRegistry().cache.clear();
    for (const auto& flight : flights) delete flight.data();
}

std::vector<int> AddToCartAnimationManager::runningIds() {
    std::vector<int> ids;
    for (auto it = addToCartRegistry().cache.cbegin(); it != addToCartRegistry().cache.cend(); ++it)
        if (it.value()) ids.push_back(it.key());
    return ids;
}

AddToCartParabola* AddToCartAnimationManager::flight(int id) {
    // An unknown id gives null, as does a flight deleted along with its window.
    return addToCartRegistry().cache.value(id).data();
}

QWidget* AddToCartAnimationManager::overlayOf(QWidget* window) {
    // The overlay is found by its object name among the direct children, so no pointer to it is
    // kept and it goes away with its window. The cast relies on that name being used for widgets
    // only.
    for (QObject* child : window->children())
        if (child->objectName() == QLatin1String(kAddToCartOverlayName)) {
            auto* overlay = static_cast<QWidget*>(child);
            overlay->show();  // over the page again for the next flight
            overlay->raise();
            return overlay;
        }
    return new AddToCartOverlay(window);
}

void AddToCartAnimationManager::setManualClock(bool manual) {
    // Read once as each flight is built; flights already under way keep their clock.
    addToCartRegistry().manualClock = manual;
}

bool AddToCartAnimationManager::manualClock() {
    return addToCartRegistry().manualClock;
}

}  // namespace erp_module
