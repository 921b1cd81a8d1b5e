#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace httplib {
struct Request;
}  // namespace httplib

namespace devserver {

// The return orders the counter saved (POST /api/pos/posOrder/return/save with a "form"), each
// kept as a refund record: on page 1 of POST /api/pos/posOrder/return/record they come first,
// newest first, before the seed's records, and the total counts them. A record is dated by the
// return order's "time" (its day) at the time of day of its "gmtCreate", and names the sale by the
// form's "number" and the customer by "customer"."name".
class RefundLedgerStandIn {
public:
    RefundLedgerStandIn();
    ~RefundLedgerStandIn();
    RefundLedgerStandIn(const RefundLedgerStandIn&) = delete;
    RefundLedgerStandIn& operator=(const RefundLedgerStandIn&) = delete;

    // Keeps the body of a save that is answered as accepted; other requests are left alone.
    void record(const httplib::Request& req);
    // Keeps a saved return's body as record() does (a kept day brought back).
    void recordBody(const std::string& body);
    // The seed's answer `info` to `req` with the saved records in front (return/record only).
    void amend(const httplib::Request& req, nlohmann::ordered_json& info) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
