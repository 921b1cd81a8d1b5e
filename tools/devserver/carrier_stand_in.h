#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The carriers, the seed's (<seed>/carrier_list.json, a list) and those saved since:
//   POST /api/base/carrier/getCarrierList  every carrier, the seed's first in their order, then the
//                                          saved ones in the order they were made
//   POST /api/base/carrier/save            a body without an id (or a null one) is a new carrier
//        with the next id; with the id of a carrier, that carrier's fields are replaced; an id no
//        carrier has is refused. Answers the carrier as kept, its "id" with it, as the back end's
//        save answers its record. A body that is no JSON object is refused with 400.
// What was saved is part of the server's state (state(), restore()) and `changed` runs after each
// save, before the answer goes.
class CarrierStandIn {
public:
    CarrierStandIn();
    ~CarrierStandIn();
    CarrierStandIn(const CarrierStandIn&) = delete;
    CarrierStandIn& operator=(const CarrierStandIn&) = delete;

    // A missing file means no seed carriers; false only for a file that is not a JSON list.
    bool load(const std::filesystem::path& file);
    // True when the request was answered here.
    bool serve(const httplib::Request& req, httplib::Response& res);
    void setChanged(std::function<void()> changed);

    // The carriers saved (new and edited) and the next id, as the state file holds them.
    nlohmann::ordered_json state() const;
    void restore(const nlohmann::ordered_json& state);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
