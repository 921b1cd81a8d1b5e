/*
 * Converts between geographic points, world pixels and screen points. The two world functions are
 * inverses within the latitude limit if they get the same zoom, and mapLatLngAt chains them:
 * camera to world, add the offset from the centre, back to degrees.
 */
#include "erp_module/src/location/screen/map_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace erp_module {

namespace {

constexpr double kMapTileSize = 256;
// Web-Mercator stops short of the poles.
constexpr double kMapMaxLatitude = 85.05112878;

double mapWorldSize(double zoom) {
    return kMapTileSize * std::pow(2.0, zoom);
}

}  // namespace

QPointF mapWorldPoint(const MapLatLng& point, double zoom) {
    const double size = mapWorldSize(zoom);
    // At a pole the sine is 1 or -1 and the logarithm below would be infinite.
    const double latitude = std::clamp(point.latitude, -kMapMaxLatitude, kMapMaxLatitude);
    const double sine = std::sin(latitude * std::numbers::pi / 180);
    const double x = (point.longitude + 180) / 360 * size;
    const double y = (0.5 - std::log((1 + sine) / (1 - sine)) / (4 * std::numbers::pi)) * size;
    return {x, y};
}

MapLatLng mapLatLngOfWorld(const QPointF& world, double zoom) {
    const double size = mapWorldSize(zoom);
    const double longitude = world.x() / size * 360 - 180;
    // The top edge, y = 0, gives pi and so about 85.05 degrees; half the size gives 0, the
    // equator.
    const double n = std::numbers::pi - 2 * std::numbers::pi * world.y() / size;
    const double latitude = 180 / std::numbers::pi * std::atan(std::sinh(n));
    return MapLatLng(latitude, longitude);
}

MapLatLng mapLatLngAt(const MapCameraPosition& camera, const QSize& size, const QPoint& screen) {
    const QPointF centre = mapWorldPoint(camera.target, camera.zoom);
    const QPointF offset(screen.x() - size.width() / 2.0, screen.y() - size.height() / 2.0);
    return mapLatLngOfWorld(centre + offset, camera.zoom);
}

QPoint mapCentrePoint(const QSizeF& size, double devicePixelRatio, bool android) {
    // A 401 x 300 map gives (201, 150), and on Android with ratio 2 (401, 300).
    const double scale = android ? devicePixelRatio : 1.0;
    return {int(std::round(size.width() / 2 * scale)), int(std::round(size.height() / 2 * scale))};
}

}  // namespace erp_module
