#include "erp_module/src/location/screen/google_map_view.h"

#include "core_base/src/di/di.h"
#include "core_module/src/base/signal_or_destroyed.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/location/screen/google_map_controller.h"
#include "erp_module/src/location/screen/map_projection.h"
#include "erp_module/src/location/service/location_utils.h"

#include <QTimer>
#include <QVBoxLayout>

namespace erp_module {

namespace {

std::shared_ptr<GoogleMapPlatform> googleMapPlatform() {
    if (auto registered = core_module::DI::tryGet<GoogleMapPlatform>()) return registered;
    static const auto grid = std::make_shared<GridMapPlatform>();
    return grid;
}

#ifdef Q_OS_ANDROID
constexpr bool kGoogleMapViewOnAndroid = true;
#else
constexpr bool kGoogleMapViewOnAndroid = false;
#endif

}  // namespace

GoogleMapView::GoogleMapView(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("googleMapView"));
    setAccessibleName(erp_module::ErpTexts::current().map_preview());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<GoogleMapView> self(this);
    GoogleMapCallbacks callbacks{
        .onMapCreated =
            [self](std::shared_ptr<GoogleMapController> controller) {
                if (self) self->onMapCreated(std::move(controller));
            },
        .onCameraIdle =
            [self] {
                if (self) self->onCameraIdle();
            },
    };
    column->addWidget(googleMapPlatform()->createMap(initialCamera(params_.location), std::move(callbacks)));
}

MapCameraPosition GoogleMapView::initialCamera(const LocationDesc& location) {
    return {.target = MapLatLng(toDoubleOrZero(location.latitude), toDoubleOrZero(location.longitude)),
            .zoom = kZoom};
}

QCoro::Task<std::shared_ptr<GoogleMapController>> GoogleMapView::controller(QPointer<GoogleMapView> view) {
    while (view && !view->controller_) {
        const auto ready =
            co_await core_module::signalOrDestroyed(view.data(), &GoogleMapView::controllerReady);
        (void)ready;
    }
    if (!view) co_return std::shared_ptr<GoogleMapController>();
    auto ready = view->controller_;
    co_return ready;
}

void GoogleMapView::onMapCreated(std::shared_ptr<GoogleMapController> controller) {
    if (controller_) return;  // only the first creation counts
    controller_ = std::move(controller);
    Q_EMIT controllerReady();
    update();
    QTimer::singleShot(kLocateDelay, this, [this] {
        if (params_.onLocated) params_.onLocated(true);
        Q_EMIT located();
        auto moving = moveToDevice(QPointer<GoogleMapView>(this));
        (void)moving;
    });
}

QCoro::Task<> GoogleMapView::moveToDevice(QPointer<GoogleMapView> view) {
    const auto device = co_await LocationUtils::getCurrentLocation(false);
    auto controller = co_await GoogleMapView::controller(view);
    if (!view || !controller) co_return;
    // no device position: the camera goes to 0, 0 and the user drags it to the place
    const MapCameraPosition target{
        .target = MapLatLng(toDoubleOrZero(device ? device->latitude : std::nullopt),
                            toDoubleOrZero(device ? device->longitude : std::nullopt)),
        .zoom = kZoom};
    co_await controller->animateCamera(target);
    if (view) view->update();
}

void GoogleMapView::onCameraIdle() {
    auto reading = readCenter(QPointer<GoogleMapView>(this));
    (void)reading;
}

QCoro::Task<> GoogleMapView::readCenter(QPointer<GoogleMapView> view) {
    if (!view) co_return;
    const QSizeF size = view->params_.measuredBySize ? QSizeF(view->size()) : QSizeF(0, 0);
    const QPoint point = mapCentrePoint(size, view->devicePixelRatioF(), kGoogleMapViewOnAndroid);
    auto controller = co_await GoogleMapView::controller(view);
    if (!view || !controller) co_return;
    const auto center = co_await controller->getLatLng(point);
    if (!view) co_return;
    view->center_ = center;
    // a reader hears the point under the pin, as the map shows it
    view->setAccessibleDescription(center ? QString::fromStdString(coordinateText(center->latitude) + ", " +
                                                                   coordinateText(center->longitude))
                                          : QString());
    Q_EMIT view->centerChanged();
    view->update();
}

}  // namespace erp_module
