#pragma once

// Coordinates travel between the map, the device position and the server as texts.

#include <optional>
#include <string>

class QString;

namespace erp_module {

// The shortest decimal that reads back as the same double; a whole number keeps ".0" and a
// magnitude below 0.000001 is written with an exponent ("1e-7").
std::string coordinateText(double value);
// A decimal number; absent, empty or unparsable text (blanks around it aside) gives 0.
double toDoubleOrZero(const std::optional<std::string>& text);
double toDoubleOrZero(const QString& text);
// The number the text holds, or nothing for absent, empty or unparsable text.
std::optional<double> coordinateOf(const std::optional<std::string>& text);

// A point of the map. The latitude is clamped to -90..90, a longitude outside -180 (inclusive)
// .. 180 (exclusive) wraps around.
struct MapLatLng {
    double latitude = 0;
    double longitude = 0;

    MapLatLng() = default;
    MapLatLng(double latitude, double longitude);

    bool operator==(const MapLatLng&) const = default;
};

// Zoom 16, bearing 0, tilt 0 unless said otherwise.
struct MapCameraPosition {
    MapLatLng target;
    double zoom = 16;
    double bearing = 0;
    double tilt = 0;

    bool operator==(const MapCameraPosition&) const = default;
};

}  // namespace erp_module
