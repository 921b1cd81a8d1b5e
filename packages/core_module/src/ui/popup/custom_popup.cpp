/*
 * Shows a fading panel beside an anchor, above a barrier that covers the window. A left click
 * released on the child leads through press() to show(), which builds the overlay as a child of
 * the window; the overlay sizes and places the panel, then turns its arrow to the anchor. One
 * animation drives the panel's opacity both ways, and hide() waits for its end before it removes
 * the overlay. Overlay and panel read the popup's own Params while they live, so they must not
 * outlive the popup.
 */
#include "core_module/src/ui/popup/custom_popup.h"

#include "core_module/src/base/signal_or_destroyed.h"
#include "core_module/src/ui/painter/painters.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace core_module {

namespace detail {

// The panel's box: decoration, the content, and the arrow on the edge facing the anchor.
class PopupContent : public QWidget {
public:
    enum class ArrowDirection { top, bottom };

    PopupContent(const CustomPopup::Params& params, QWidget* content, QWidget* parent)
        : QWidget(parent), params_(params) {
        layout_ = new QVBoxLayout(this);
        layout_->setSpacing(0);
        if (params.scrollable) {
            auto* scroll = new QScrollArea;
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            scroll->setWidget(content);
            layout_->addWidget(scroll);
        } else {
            layout_->addWidget(content);
        }
        applyMargins();
    }

    ArrowDirection arrowDirection() const { return direction_; }
    qreal arrowLeft() const { return arrowLeft_; }

    // The arrow points at the anchor's centre and keeps 15 from either corner.
    void updateArrow(const QRectF& anchor) {
        if (!params_.showArrow) return;
        const QRectF box = geometry();
        // Box and anchor share coordinates because the overlay fills the window from its origin. A
        // panel that ends below the anchor's top counts as lying under it, so the arrow goes on
        // the top edge.
        const auto direction = box.bottom() > anchor.top() ? ArrowDirection::top : ArrowDirection::bottom;
        // 8 is half the arrow's width; 31 is its 16 plus the 15 kept at the right. In a box 200
        // wide starting at 100, an anchor centre at 150 gives 42, and one at 290 gives 182, cut to
        // 169. In a box narrower than 46 the 15 at the left wins.
        const qreal left =
            std::max<qreal>(15, std::min(anchor.center().x() - box.left() - 8, box.width() - 31));
        if (direction == direction_ && left == arrowLeft_) return;
        direction_ = direction;
        arrowLeft_ = left;
        // The arrow's 10 moves between the top and bottom margins, so the total height chosen in
        // layoutPanel still holds.
        applyMargins();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QRectF box = QRectF(rect());
        if (params_.showArrow) {
            if (direction_ == ArrowDirection::top)
                box.setTop(CustomPopup::kArrowMargin);
            else
                box.setBottom(box.bottom() - CustomPopup::kArrowMargin);
        }
        if (params_.contentDecoration) {
            params_.contentDecoration(p, box);
        } else {
            const qreal radius = params_.contentRadius.value_or(CustomPopup::kDefaultRadius);
            // a soft shadow of black at 10 %: a few widening rings fading out
            for (int i = 4; i >= 1; --i) {
                QPainterPath ring;
                ring.addRoundedRect(box.adjusted(-i, -i + 1, i, i + 1), radius + i, radius + i);
                // Larger rings come first and smaller ones add to them: the alpha is 5, 6, 8, then
                // 13 from the outermost inwards.
                p.fillPath(ring, QColor(0, 0, 0, 26 / (i + 1)));
            }
            QPainterPath path;
            path.addRoundedRect(box, radius, radius);
            p.fillPath(path, Qt::white);
        }
        if (!params_.showArrow) return;
        const PopupTrianglePainter arrow(Qt::white);
        p.save();
        if (direction_ == ArrowDirection::top) {
            // turned half a turn so that it points up
            p.translate(arrowLeft_ + 16, 2 + 8);
            p.rotate(180);
        } else {
            p.translate(arrowLeft_, height() - 2 - 8);
        }
        arrow.paint(p, {16, 8});
        p.restore();
    }

private:
    // Starts from contentPadding on each call, so repeated calls do not add up.
    void applyMargins() {
        QMargins margins = params_.contentPadding;
        if (params_.showArrow) {
            if (direction_ == ArrowDirection::top)
                margins.setTop(margins.top() + CustomPopup::kArrowMargin);
            else
                margins.setBottom(margins.bottom() + CustomPopup::kArrowMargin);
        }
        layout_->setContentsMargins(margins);
    }

    const CustomPopup::Params& params_;
    QVBoxLayout* layout_;
    ArrowDirection direction_ = ArrowDirection::top;
    qreal arrowLeft_ = 15;
};

// Barrier over the whole window with the panel on top; a tap on the barrier closes the popup.
class PopupOverlay : public QWidget {
public:
    PopupOverlay(CustomPopup* popup, QWidget* window) : QWidget(window), popup_(popup) {
        const auto& params = popup->params();
        setAttribute(Qt::WA_NoMousePropagation);
        // The content may keep this function longer than the popup lives; the QPointer then reads
        // null and the caller still gets a task to await.
        auto close = [state = QPointer<CustomPopupState>(popup->state())]() -> QCoro::Task<> {
            return state ? state->hide() : noop();
        };
        // the barrier is what a tap beside the panel meets: pressed through the interface too
        barrier_ = new zu_devora_zar::SingleGestureDetector(this);
        barrier_->setAccessibleName(QStringLiteral("Dismiss"));
        barrier_->setThrottle(false);
        barrier_->setOnTap([close] { (void)close(); });
        barrier_->setCursor(Qt::ArrowCursor);
        QWidget* content = params.contentBuilder ? params.contentBuilder(close) : new QWidget;
        panel_ = new PopupContent(params, content, this);
        opacity_ = new QGraphicsOpacityEffect(panel_);
        // Transparent until the animation reports a value, so the panel does not flash at full
        // strength when the overlay is shown.
        opacity_->setOpacity(0);
        panel_->setGraphicsEffect(opacity_);
        window->installEventFilter(this);
        setGeometry(window->rect());
        raise();
        QWidget::show();
        layoutPanel();
    }

    PopupContent* panel() const { return panel_; }
    void setProgress(qreal value) { opacity_->setOpacity(value); }

    void layoutPanel() {
        const auto& params = popup_->params();
        const QMargins insets = params.viewInsets.value_or(QMargins());
        PopupLayoutDelegate delegate{
            .anchor = popup_->anchorRect(parentWidget()),
            .safe = PopupLayoutDelegate::safeRect(QSizeF(size()), {}, insets.bottom()),
            .alignCenter = params.alignCenter,
            .verticalPlacement = params.verticalPlacement};
        const int maxWidth = std::max(0, int(delegate.maxWidth()));
        const int maxHeight = std::max(0, int(delegate.maxHeight()));
        int width = params.contentWidth.value_or(panel_->sizeHint().width());
        // The limit is applied last and so beats the minimum of 50: with a maxWidth of 30 the
        // panel is 30 wide.
        width = std::min(std::max(width, CustomPopup::kMinContentWidth), maxWidth);
        // Content whose height depends on its width, such as wrapped text, is measured at the
        // final width, so the width must be settled first.
        int height =
            panel_->hasHeightForWidth() ? panel_->heightForWidth(width) : panel_->sizeHint().height();
        height = std::min(height, maxHeight);
        const QPointF at = delegate.position(QSizeF(width, height));
        panel_->setGeometry(QRect(at.toPoint(), QSize(width, height)));
        // Comes after setGeometry because it reads the panel's new geometry.
        panel_->updateArrow(delegate.anchor);
    }

protected:
    // No layout manages the overlay, so it follows the window's size by hand and places the panel
    // again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            layoutPanel();
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), popup_->params().barrierColor.value_or(QColor::fromRgba(0x1A000000)));
    }

    void resizeEvent(QResizeEvent*) override { barrier_->setGeometry(rect()); }

    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (auto* state = popup_->state()) state->hide();
    }

private:
    static QCoro::Task<> noop() { co_return; }

    CustomPopup* popup_;
    zu_devora_zar::SingleGestureDetector* barrier_;
    PopupContent* panel_;
    QGraphicsOpacityEffect* opacity_;
};

}  // namespace detail

CustomPopupState::CustomPopupState(CustomPopup* popup) : QObject(popup), popup_(popup) {
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(kAnimationMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (overlay_) overlay_->setProgress(value.toReal());
    });
}

// The overlay is a child of the window, not of the popup, so without this delete it would stay
// behind with a dangling popup_. The QPointer is null if the window has already deleted it.
CustomPopupState::~CustomPopupState() {
    animation_->stop();
    delete overlay_.data();
}

void CustomPopupState::show() {
    if (!popup_->params().enabled || showing_) return;
    // Runs before the overlay reads the params, so a width set here through setContentWidth counts
    // for this opening.
    if (popup_->params().onBeforePopup) popup_->params().onBeforePopup();
    QWidget* window = popup_->window();
    // Set before the overlay is built, so a show() from inside contentBuilder returns at once. It
    // stays true through the fade-out, so a tap during that time opens nothing.
    showing_ = true;
    overlay_ = new detail::PopupOverlay(popup_, window);
    animation_->stop();
    animation_->setDirection(QAbstractAnimation::Forward);
    animation_->start();
}

QCoro::Task<> CustomPopupState::hide() {
    if (!showing_) co_return;
    QPointer<CustomPopupState> self(this);
    animation_->stop();
    animation_->setDirection(QAbstractAnimation::Backward);
    animation_->setCurrentTime(animation_->duration() * animation_->currentValue().toReal());
    animation_->start();
    // the popup may go (its page closed) while its panel fades out; the close ends all the same
    co_await signalOrDestroyed(animation_, &QAbstractAnimation::finished);
    // The test of self comes first, since the members are gone when it is null. Two hide() calls
    // in one fade both wake at its end: one removes the overlay, the other finds showing_ false.
    if (!self || !showing_) co_return;
    showing_ = false;
    overlay_->deleteLater();
    // Takes the overlay off the screen now; its deletion waits for the event loop.
    overlay_->hide();
    overlay_ = nullptr;
}

QWidget* CustomPopupState::overlay() const {
    return overlay_.data();
}

QWidget* CustomPopupState::panel() const {
    return overlay_ ? overlay_->panel() : nullptr;
}

CustomPopup::CustomPopup(QWidget* child, Params params, QWidget* parent)
    : QWidget(parent), child_(child), params_(std::move(params)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
    child_->installEventFilter(this);
    state_ = new CustomPopupState(this);
}

// An anchorKey whose widget has been destroyed reads as null, and the child takes its place. mapTo
// needs `window` to be an ancestor of the anchor.
QRectF CustomPopup::anchorRect(const QWidget* window) const {
    const QWidget* anchor = params_.anchorKey ? params_.anchorKey.data() : child_;
    return QRectF(anchor->mapTo(window, QPoint(0, 0)), QSizeF(anchor->size()));
}

// The position is checked because a release goes to the widget that took the press even after the
// pointer has left it; such a drag opens nothing.
bool CustomPopup::eventFilter(QObject* watched, QEvent* event) {
    // the anchor opens the popup when a tap on it ends; its own handling goes on undisturbed
    if (watched == child_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        child_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        press();
    return QWidget::eventFilter(watched, event);
}

// The checks are in show(), so a disabled or already open popup ignores this too.
void CustomPopup::press() {
    state_->show();
}

}  // namespace core_module
