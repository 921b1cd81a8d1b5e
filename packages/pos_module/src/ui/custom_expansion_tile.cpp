/*
 * Runs one animation between 0 and 1 and lets it set the height of a body under a header that can
 * be tapped. A tap only toggles the controller; the controller's signal then sends the animation
 * towards the new state and rebuilds the header, so a change made by another holder takes the same
 * path. Each step of the animation passes progress() to the body, which gives the layout a new
 * size hint. The open state lives in the controller, and without one the tile counts as closed.
 */
#include "pos_module/src/ui/custom_expansion_tile.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/expansion_controller.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QEasingCurve>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace pos_module {

namespace detail {

// Shows the top `factor` of its column of children, clipping the rest.
class ExpansionBody : public QWidget {
public:
    explicit ExpansionBody(const QList<QWidget*>& children) : column_(new QWidget(this)) {
        auto* layout = core_module::columnLayout(column_, {}, 0);
        for (QWidget* child : children) layout->addWidget(child);
        // The fixed vertical policy holds the body to its size hint, so the layout can't stretch
        // it past the height the factor allows.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    void setFactor(qreal factor) {
        factor_ = factor;
        // At 0 the body is hidden and takes no room in the tile's column.
        setVisible(factor_ > 0);
        updateGeometry();
    }
    int fullHeight() const { return column_->sizeHint().height(); }

    QSize sizeHint() const override {
        // With a full height of 120 and a factor of 0.25 the body is 30 high.
        return {column_->sizeHint().width(), int(std::lround(fullHeight() * factor_))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The column is in no layout, so it is placed by hand. It keeps its full height while the body
    // is lower, so the children are cut off at the bottom and not squeezed.
    void resizeEvent(QResizeEvent*) override { column_->setGeometry(0, 0, width(), fullHeight()); }

private:
    QWidget* column_;
    qreal factor_ = 0;
};

}  // namespace detail

namespace {
QEasingCurve easeInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The two control points make the run slow at both ends; the segment has to end at (1, 1) for
    // the curve to reach the full value.
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}
}  // namespace

CustomExpansionTile::CustomExpansionTile(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), animation_(new QVariantAnimation(this)) {
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(int(params_.duration.count()));
    animation_->setEasingCurve(easeInOut());

    auto* column = core_module::columnLayout(this, {}, 0);
    inkWell_ = new zu_devora_zar::SingleGestureDetector;
    inkWell_->setThrottle(false);
    inkWell_->setOnTap([this] {
        if (controller_) controller_->toggle();
    });
    column->addWidget(inkWell_);
    body_ = new detail::ExpansionBody(params_.children);
    column->addWidget(body_);

    // an open controller shows the tile open from the first paint, without animating
    if (params_.controller && params_.controller->isExpanded())
        animation_->setCurrentTime(animation_->duration());
    // The body gets its first factor directly, because valueChanged is connected only afterwards
    // and a jump to the end made above has not reached it.
    body_->setFactor(progress());
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { body_->setFactor(progress()); });

    listenTo(params_.controller);
    rebuildHeader();
}

CustomExpansionTile::~CustomExpansionTile() {
    disconnect(listener_);
    animation_->stop();
}

qreal CustomExpansionTile::progress() const {
    // an animation that never ran has no current value yet
    const QVariant value = animation_->currentValue();
    return value.isValid() ? value.toReal() : 0.0;
}

QWidget* CustomExpansionTile::header() const {
    return inkWell_->child();
}
QWidget* CustomExpansionTile::body() const {
    return body_;
}

void CustomExpansionTile::setController(ExpansionController* controller) {
    if (controller == controller_) return;
    listenTo(controller);
    runTowardsState();
    rebuildHeader();
}

void CustomExpansionTile::listenTo(ExpansionController* controller) {
    // The old connection goes first, so one controller at a time drives the tile.
    disconnect(listener_);
    controller_ = controller;
    if (controller_)
        listener_ =
            connect(controller_, &ExpansionController::changed, this, [this] { controllerChanged(); });
}

void CustomExpansionTile::controllerChanged() {
    runTowardsState();
    rebuildHeader();
}

void CustomExpansionTile::runTowardsState() {
    const bool open = controller_ && controller_->isExpanded();
    const auto direction = open ? QAbstractAnimation::Forward : QAbstractAnimation::Backward;
    // The direction is set before the check for a running animation, so a change in mid-run turns
    // it round: one at 80 of 200 ms goes back to 0 from there.
    animation_->setDirection(direction);
    // a running animation turns where it is; a stopped one rests at an end
    if (animation_->state() == QAbstractAnimation::Running) return;
    // The end to rest at: 200 for an open tile with a 200 ms run, 0 for a closed one. An animation
    // already there is left alone, since start() on a stopped one would play the whole run again.
    const int target = open ? animation_->duration() : 0;
    if (animation_->currentTime() == target && animation_->currentValue().isValid()) return;
    animation_->start();
}

void CustomExpansionTile::rebuildHeader() {
    const bool open = controller_ && controller_->isExpanded();
    // The accessible name tells what a tap will do, so an open tile offers to collapse.
    inkWell_->setAccessibleName(open ? pos_module::PosTexts::current().collapse_t()
                                     : pos_module::PosTexts::current().expand_t());
    // The builder runs once per change of state and not per animation step, so a part that moves
    // during the run has to follow the animation it is given.
    QWidget* header = params_.headerBuilder ? params_.headerBuilder(*animation_, open) : nullptr;
    inkWell_->setChild(header);
}

}  // namespace pos_module
