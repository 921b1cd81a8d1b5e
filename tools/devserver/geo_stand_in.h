#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// GET /data-bff/api/geo/reverseGeocode over the areas of <seed>/geo_reverse_geocode.json: the
// first area within "radiusMeters" of the query's "lat" and "lng" answers its "code", "message"
// and "data" (the gateway's envelope), after its "delayMs"; a point in no area answers "elsewhere".
class GeoStandIn {
public:
    GeoStandIn();
    ~GeoStandIn();
    GeoStandIn(const GeoStandIn&) = delete;
    GeoStandIn& operator=(const GeoStandIn&) = delete;

    // A missing file means no areas; false only for a file that is not a JSON object.
    bool load(const std::filesystem::path& file);
    // True when the request was the reverse geocode (and is answered). `pause` waits, false
    // when the server stops meanwhile.
    bool serve(const httplib::Request& req, httplib::Response& res,
               const std::function<bool(int)>& pause) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
