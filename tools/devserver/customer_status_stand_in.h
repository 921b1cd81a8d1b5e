#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// What the customer actions change: POST /api/base/customer/updateAuditStatus switches the
// approval of the customers of "idList" (pending becomes approved, anything else pending),
// /updateStatus sets their state by "status" (1 active), /destroy deletes them. Later answers of
// /api/base/customer/info and of the customer list (/api/base/customer/app/record) show the
// changes; a deleted customer answers "400000361", as does any action on it.
class CustomerStatusStandIn {
public:
    CustomerStatusStandIn();
    ~CustomerStatusStandIn();
    CustomerStatusStandIn(const CustomerStatusStandIn&) = delete;
    CustomerStatusStandIn& operator=(const CustomerStatusStandIn&) = delete;

    // True when the request was an action or a deleted customer's info (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);
    // The changes in a seed route's answer of the customer info or list.
    void amend(const httplib::Request& req, nlohmann::ordered_json& info);
    // The same in an answer another stand-in made (its envelope's "info").
    void amendAnswer(const httplib::Request& req, httplib::Response& res);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
