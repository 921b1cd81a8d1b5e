#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The seed's customers, one table of them (<seed>/seed_customers.json: each customer's id, name,
// contact, salesperson, opening receivable "balance", state, approval, grade and currency), and what
// the customer actions change. The customer list's seed rows name their customers by id and are
// answered with the table's rows; a customer's detail (GET /api/base/customer/info) is its own
// record where the seed has one, with the table's fields over it, else its table row; an id neither
// the table nor the day holds answers "400000361", "The customer does not exist".
// POST /api/base/customer/updateAuditStatus switches the approval of the customers of "idList"
// (pending becomes approved, anything else pending), /updateStatus sets their state by "status"
// (1 active), /destroy deletes them: later details and lists show the changes; a deleted customer
// answers "400000361", as does any action on it or on an id no customer holds. The changes are part
// of the server's state (state(), restore()); `changed` runs after each.
class CustomerStatusStandIn {
public:
    CustomerStatusStandIn();
    ~CustomerStatusStandIn();
    CustomerStatusStandIn(const CustomerStatusStandIn&) = delete;
    CustomerStatusStandIn& operator=(const CustomerStatusStandIn&) = delete;

    // A missing or unreadable table holds no customer.
    void load(const std::filesystem::path& table);
    // Whether the day holds a customer of this id (one made in this run).
    void setKeptCustomer(std::function<bool(int64_t id)> kept);
    void setChanged(std::function<void()> changed);

    // True when the request was an action or a deleted customer's info (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);
    // The detail of a table customer no seed record answers, or the refusal of an id nobody holds
    // (true when answered).
    bool serveUnrecorded(const httplib::Request& req, httplib::Response& res);
    // The table and the changes in a seed route's answer of the customer info or list.
    void amend(const httplib::Request& req, nlohmann::ordered_json& info);
    // The same in an answer another stand-in made (its envelope's "info").
    void amendAnswer(const httplib::Request& req, httplib::Response& res);

    nlohmann::ordered_json state() const;
    void restore(const nlohmann::ordered_json& state);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
