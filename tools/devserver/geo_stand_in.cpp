/*
 * Answers reverse geocoding from circles read out of a seed file. A request's coordinates are
 * measured against each circle in file order; the first that holds the point supplies the answer,
 * and a fallback record serves when none does or a coordinate is unusable. The chosen record also
 * sets how long the answer is held back.
 */
#include "tools/devserver/geo_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>

namespace devserver {

namespace {

using GeoJson = nlohmann::ordered_json;

constexpr const char* kGeoPath = "/data-bff/api/geo/reverseGeocode";
constexpr const char* kGeoJsonType = "application/json;charset=UTF-8";
constexpr double kGeoEarthRadiusMeters = 6371000;

std::optional<double> geoNumber(const httplib::Request& req, const char* key) {
    if (!req.has_param(key)) return std::nullopt;
    try {
        std::size_t used = 0;
        const std::string text = req.get_param_value(key);
        const double value = std::stod(text, &used);
        // stod stops at the first character it cannot use, so "12abc" would pass as 12 without
        // this length check.
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;  // no number: no area holds it
    }
}

// Haversine great-circle distance, taking degrees. From latitude 0 to 1 on one meridian it gives
// about 111195 m; a degree of longitude shrinks with the cosines, to about half that at latitude
// 60.
double geoDistanceMeters(double lat1, double lng1, double lat2, double lng2) {
    const double rad = std::numbers::pi / 180;
    const double dLat = (lat2 - lat1) * rad;
    const double dLng = (lng2 - lng1) * rad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    return 2 * kGeoEarthRadiusMeters * std::asin(std::sqrt(a));
}

GeoJson geoEnvelope(const GeoJson& area) {
    GeoJson body = GeoJson::object();
    // The defaults are strings, so value() also reads the seed's "code" and "message" as strings
    // and throws for a number there.
    body["code"] = area.value("code", "200");
    body["message"] = area.value("message", "success");
    body["data"] = area.contains("data") ? area["data"] : GeoJson::array();
    return body;
}

}  // namespace

struct GeoStandIn::Impl {
    GeoJson areas = GeoJson::array();
    GeoJson elsewhere = GeoJson::object();
};

GeoStandIn::GeoStandIn() : d(std::make_unique<Impl>()) {}
GeoStandIn::~GeoStandIn() = default;

bool GeoStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    auto seed = GeoJson::parse(*in, nullptr, false);
    if (!seed.is_object()) return false;
    // A member that is missing or of the wrong type keeps its empty default and does not fail the
    // load.
    if (seed.contains("areas") && seed["areas"].is_array()) d->areas = seed["areas"];
    if (seed.contains("elsewhere") && seed["elsewhere"].is_object()) d->elsewhere = seed["elsewhere"];
    return true;
}

bool GeoStandIn::serve(const httplib::Request& req, httplib::Response& res,
                       const std::function<bool(int)>& pause) const {
    if (req.path != kGeoPath || req.method != "GET") return false;
    const auto lat = geoNumber(req, "lat");
    const auto lng = geoNumber(req, "lng");
    const GeoJson* answering = &d->elsewhere;
    if (lat && lng) {
        for (const auto& area : d->areas) {
            const double radius = area.value("radiusMeters", 0.0);
            // Where circles overlap the earlier one wins, so a small area has to stand before a
            // larger one around it. Without a radius an area matches its exact centre alone. A
            // coordinate given as "nan" fails every comparison and ends up at the fallback.
            if (geoDistanceMeters(*lat, *lng, area.value("lat", 0.0), area.value("lng", 0.0)) <= radius) {
                answering = &area;
                break;
            }
        }
    }
    const int delayMs = answering->value("delayMs", 0);
    // An interrupted wait still returns true, since the request belongs here, but leaves the
    // response without content.
    if (delayMs > 0 && !pause(delayMs)) return true;
    res.set_content(geoEnvelope(*answering).dump(), kGeoJsonType);
    return true;
}

}  // namespace devserver
