#pragma once

// A map of a position that moves, 2 s after the map was created, to the device's own position and
// knows the point under its centre whenever the camera stops. The location picker measures it by
// its own size; the visit dialog's small map does not (its centre point is then 0, 0).

#include "erp_module/src/entity/location_desc.h"
#include "erp_module/src/location/service/coordinate_text.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace erp_module {

class GoogleMapController;

class GoogleMapView : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kLocateDelay{2000};
    static constexpr double kZoom = 16;

    struct Params {
        LocationDesc location;  // its latitude and longitude texts give the first camera
        bool measuredBySize = false;
        std::function<void(bool)> onLocated;
    };

    explicit GoogleMapView(Params params, QWidget* parent = nullptr);

    // The camera the map starts with: the location's texts, absent or unparsable ones as 0.
    static MapCameraPosition initialCamera(const LocationDesc& location);

    // The point under the map's centre when the camera last stopped.
    const std::optional<MapLatLng>& center() const { return center_; }
    // Null until the map was created.
    const std::shared_ptr<GoogleMapController>& controllerIfReady() const { return controller_; }
    // The controller once the map was created; null when the view went first.
    static QCoro::Task<std::shared_ptr<GoogleMapController>> controller(QPointer<GoogleMapView> view);

Q_SIGNALS:
    void controllerReady();
    void centerChanged();
    void located();

private:
    void onMapCreated(std::shared_ptr<GoogleMapController> controller);
    void onCameraIdle();
    static QCoro::Task<> moveToDevice(QPointer<GoogleMapView> view);
    static QCoro::Task<> readCenter(QPointer<GoogleMapView> view);

    Params params_;
    std::optional<MapLatLng> center_;
    std::shared_ptr<GoogleMapController> controller_;
};

}  // namespace erp_module
