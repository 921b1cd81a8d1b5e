#pragma once

#include <filesystem>
#include <memory>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// POST /api/base/paybackPeriod/list over the terms of <seed>/payback_period_list.json: "id" null answers
// every term (the customer editor's selector), an id the one term of that id (the invoice editor takes the
// first record), an id no term has HTTP 404, a body that is no object or an "id" that is no whole number 400.
class PaymentTermsStandIn {
public:
    PaymentTermsStandIn();
    ~PaymentTermsStandIn();
    PaymentTermsStandIn(const PaymentTermsStandIn&) = delete;
    PaymentTermsStandIn& operator=(const PaymentTermsStandIn&) = delete;

    // A missing file means no terms; false only for a file that is not a JSON list.
    bool load(const std::filesystem::path& file);
    // True when the request was the terms' list (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
