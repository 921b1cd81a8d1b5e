#pragma once

// Web-Mercator math of the location map: 256-pixel tiles, zoom z spans 256 * 2^z pixels.

#include "erp_module/src/location/service/coordinate_text.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>

namespace erp_module {

// The point in world pixels at the zoom (x east from longitude -180, y south from the top).
QPointF mapWorldPoint(const MapLatLng& point, double zoom);
MapLatLng mapLatLngOfWorld(const QPointF& world, double zoom);
// The geographic point under a screen point of a map of `size` whose centre shows the camera.
MapLatLng mapLatLngAt(const MapCameraPosition& camera, const QSize& size, const QPoint& screen);
// The screen point of the centre of a map of `size`, halves rounded half away from zero; on
// Android the map counts physical pixels, so the halves are scaled by the pixel ratio there.
QPoint mapCentrePoint(const QSizeF& size, double devicePixelRatio, bool android);

}  // namespace erp_module
