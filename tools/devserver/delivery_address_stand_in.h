#pragma once

#include <filesystem>
#include <memory>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The address books of the customers in <seed>/delivery_address_book.json ({"<customer id>": [addresses]}):
//   GET  /api/base/deliveryAddress/getAddressList?customerId=N  the book of N, when N has one
//   POST /api/base/deliveryAddress/save     stores the body (a new id without one) under its
//                                           "customerId" and answers the stored address
//   GET  /api/base/deliveryAddress/destroy?id=N  removes that address from every book
// Lists of customers without a book are left to the seed routes.
class DeliveryAddressStandIn {
public:
    DeliveryAddressStandIn();
    ~DeliveryAddressStandIn();
    DeliveryAddressStandIn(const DeliveryAddressStandIn&) = delete;
    DeliveryAddressStandIn& operator=(const DeliveryAddressStandIn&) = delete;

    // A missing file means no books; false only for a file that is not a JSON object of lists.
    bool load(const std::filesystem::path& file);
    // True when the request was answered here.
    bool serve(const httplib::Request& req, httplib::Response& res);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
