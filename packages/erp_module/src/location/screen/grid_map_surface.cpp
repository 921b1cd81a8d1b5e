/*
 * Draws a pannable grid with the device's dot around one camera, which dragging, the wheel and
 * animations change and which painting and the controller read. Painting works in world pixels at
 * the camera's zoom, so a change only stores the new camera and asks for a repaint. The first show
 * queues created(), which starts the device lookup and hands a controller to onMapCreated. After
 * that a finished animation, the release of a drag and a wheel step each report onCameraIdle.
 */
#include "erp_module/src/location/screen/grid_map_surface.h"

#include "erp_module/src/location/screen/map_projection.h"
#include "erp_module/src/location/service/geo_location_service.h"
#include "erp_module/src/location/service/location_utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace erp_module {

namespace {

constexpr int kGridMapAnimationMs = 600;

class GridMapController : public GoogleMapController {
public:
    explicit GridMapController(GridMapSurface* surface) : surface_(surface) {}

    QCoro::Task<std::optional<MapLatLng>> getLatLng(QPoint screenPoint) override {
        if (!surface_) co_return std::nullopt;
        co_return mapLatLngAt(surface_->camera(), surface_->size(), screenPoint);
    }
    // Completes as soon as the animation has started; the arrival is told by onCameraIdle.
    QCoro::Task<> animateCamera(MapCameraPosition position) override {
        if (surface_) surface_->animateTo(position);
        co_return;
    }

private:
    // The controller is shared with whoever took it in onMapCreated and may outlive the widget, so
    // the pointer turns null when the widget goes.
    QPointer<GridMapSurface> surface_;
};

QCoro::Task<> gridMapSurfaceFindDevice(QPointer<GridMapSurface> surface) {
    auto service = LocationUtils::geoLocationService();
    const auto position = co_await service->getLastKnownPosition();
    // The surface may be destroyed during the await, so it is tested only afterwards.
    if (!surface || !position) co_return;
    surface->setDevicePosition(MapLatLng(position->latitude, position->longitude));
}

}  // namespace

QWidget* GridMapPlatform::createMap(MapCameraPosition initial, GoogleMapCallbacks callbacks) {
    return new GridMapSurface(initial, std::move(callbacks));
}

GridMapSurface::GridMapSurface(MapCameraPosition initial, GoogleMapCallbacks callbacks, QWidget* parent)
    : QWidget(parent), camera_(initial), callbacks_(std::move(callbacks)) {
    setObjectName(QStringLiteral("gridMapSurface"));
    setMinimumSize(1, 1);
    setCursor(Qt::OpenHandCursor);
}

void GridMapSurface::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; the flag keeps the map from being
    // reported twice.
    if (created_) return;
    created_ = true;
    // the platform map reports its creation after its first frame
    QTimer::singleShot(0, this, [this] { created(); });
}

void GridMapSurface::created() {
    // A QCoro task starts at the call and runs on when its task object is dropped, so the lookup
    // does not hold up onMapCreated.
    auto finding = gridMapSurfaceFindDevice(QPointer<GridMapSurface>(this));
    (void)finding;
    if (callbacks_.onMapCreated) callbacks_.onMapCreated(std::make_shared<GridMapController>(this));
}

void GridMapSurface::setDevicePosition(std::optional<MapLatLng> position) {
    device_ = position;
    update();
}

void GridMapSurface::animateTo(MapCameraPosition position) {
    // Stopping an animation before its end emits no finished signal, so a replaced one never
    // reports idle.
    if (animation_) animation_->stop();
    const MapCameraPosition from = camera_;
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(kGridMapAnimationMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    // Both ends are taken at the target's zoom, since world pixels of different zooms cannot be
    // mixed. The zoom therefore changes at once and only the centre glides.
    const QPointF start = mapWorldPoint(from.target, position.zoom);
    const QPointF end = mapWorldPoint(position.target, position.zoom);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this, start, end, position](const QVariant& v) {
                const double t = v.toDouble();
                camera_ = position;
                camera_.target = mapLatLngOfWorld(start + (end - start) * t, position.zoom);
                update();
            });
    connect(animation, &QVariantAnimation::finished, this, [this, position] {
        camera_ = position;  // exactly the target, not the last step's rounding
        update();
        if (callbacks_.onCameraIdle) callbacks_.onCameraIdle();
    });
    animation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void GridMapSurface::moveCameraBy(const QPoint& pixels) {
    const QPointF centre = mapWorldPoint(camera_.target, camera_.zoom);
    // The centre moves against the drag so that the map follows the cursor: 10 pixels to the right
    // put the centre 10 world pixels further west.
    camera_.target = mapLatLngOfWorld(centre - QPointF(pixels), camera_.zoom);
    update();
}

void GridMapSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Otherwise the next animation step would overwrite the camera that the drag has moved.
    if (animation_) animation_->stop();
    dragFrom_ = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void GridMapSurface::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) return;
    const QPoint now = event->position().toPoint();
    moveCameraBy(now - *dragFrom_);
    // Each move is measured from the previous one, as the camera already holds the earlier part of
    // the drag.
    dragFrom_ = now;
}

void GridMapSurface::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go of another button does not end a left-button drag.
    if (!dragFrom_ || event->button() != Qt::LeftButton) return;
    dragFrom_.reset();
    setCursor(Qt::OpenHandCursor);
    if (callbacks_.onCameraIdle) callbacks_.onCameraIdle();
}

void GridMapSurface::wheelEvent(QWheelEvent* event) {
    // Whole division drops partial steps: a delta of 90 gives 0 and is ignored, 240 gives 2.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) return;
    camera_.zoom = std::clamp(camera_.zoom + steps, 2.0, 20.0);
    update();
    if (callbacks_.onCameraIdle) callbacks_.onCameraIdle();
}

void GridMapSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xEE, 0xF1, 0xF4));
    const QPointF centre = mapWorldPoint(camera_.target, camera_.zoom);
    // The world pixel at the widget's top left corner; subtracting it turns world into widget
    // coordinates.
    const QPointF origin = centre - QPointF(width() / 2.0, height() / 2.0);
    // tile edges in a darker line, their quarters in a lighter one
    for (const auto& [step, colour] :
         {std::pair{64.0, QColor(0xE0, 0xE4, 0xE9)}, std::pair{256.0, QColor(0xC9, 0xCF, 0xD6)}}) {
        painter.setPen(QPen(colour, 1));
        // Starts at the first multiple of the step inside the view: with the origin at 100 and
        // step 64 that is 128, drawn at 28. The 256 pass comes second and covers every fourth
        // light line.
        for (double x = std::ceil(origin.x() / step) * step; x < origin.x() + width(); x += step)
            painter.drawLine(QPointF(x - origin.x(), 0), QPointF(x - origin.x(), height()));
        for (double y = std::ceil(origin.y() / step) * step; y < origin.y() + height(); y += step)
            painter.drawLine(QPointF(0, y - origin.y()), QPointF(width(), y - origin.y()));
    }
    if (!device_) return;
    const QPointF dot = mapWorldPoint(*device_, camera_.zoom) - origin;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(QColor(0x1A, 0x73, 0xE8));
    painter.drawEllipse(dot, 8, 8);
}

}  // namespace erp_module
