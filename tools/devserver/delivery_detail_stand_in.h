#pragma once

#include <filesystem>
#include <memory>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The delivery orders of the ERP delivery detail (<seed>/erp_delivery_details.json: "orders", each
// the detail the "info" endpoint answers, {form, info, shippingAddress, cost}). "info" answers one
// of them, "examine" ships ("changeStatus" 1) or revokes (0) them, so a reload shows the new
// state, and "destroy" removes them. Requests for other ids go on to the seed routes.
class DeliveryDetailStandIn {
public:
    DeliveryDetailStandIn();
    ~DeliveryDetailStandIn();
    DeliveryDetailStandIn(const DeliveryDetailStandIn&) = delete;
    DeliveryDetailStandIn& operator=(const DeliveryDetailStandIn&) = delete;

    // False for a seed that does not read; a missing file means no orders.
    bool load(const std::filesystem::path& file);
    // True when the request was for its orders (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
