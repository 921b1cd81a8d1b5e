#pragma once

// The platform map under GoogleMapView: a widget that draws the map, reports once that it was
// created (handing over its controller) and after every stop of its camera. The shipped one draws
// a neutral grid (GridMapPlatform); tests register their own GoogleMapPlatform in DI.

#include "erp_module/src/location/service/coordinate_text.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QPoint;
class QWidget;

namespace erp_module {

class GoogleMapController {
public:
    virtual ~GoogleMapController() = default;
    // The geographic point under a screen point of the map (whole pixels); nothing when the
    // map cannot tell.
    virtual QCoro::Task<std::optional<MapLatLng>> getLatLng(QPoint screenPoint) = 0;
    // Moves the camera there in an animation; the camera reports its stop at the end.
    virtual QCoro::Task<> animateCamera(MapCameraPosition position) = 0;
};

struct GoogleMapCallbacks {
    std::function<void(std::shared_ptr<GoogleMapController>)> onMapCreated;
    std::function<void()> onCameraIdle;
};

class GoogleMapPlatform {
public:
    virtual ~GoogleMapPlatform() = default;
    // The map's widget, starting at `initial`, with the device's position shown as a dot.
    virtual QWidget* createMap(MapCameraPosition initial, GoogleMapCallbacks callbacks) = 0;
};

class GridMapPlatform : public GoogleMapPlatform {
public:
    QWidget* createMap(MapCameraPosition initial, GoogleMapCallbacks callbacks) override;
};

}  // namespace erp_module
