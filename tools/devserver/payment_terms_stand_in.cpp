/*
 * Answers one POST path from a JSON array held in memory. load() fills the array and serve() reads
 * it on each request without changing it or taking a lock, so load() belongs before serving
 * starts. Replies go through one helper, which wraps them in the same code, message and info
 * envelope.
 */
#include "tools/devserver/payment_terms_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <string>

namespace devserver {

namespace {

using PaymentTermsJson = nlohmann::ordered_json;

constexpr const char* kPaymentTermsPath = "/api/base/paybackPeriod/list";
constexpr const char* kPaymentTermsJsonType = "application/json;charset=UTF-8";

void paymentTermsAnswer(httplib::Response& res, int status, const std::string& code,
                        const std::string& message, PaymentTermsJson info) {
    res.status = status;
    PaymentTermsJson answer = {{"code", code}, {"message", message}, {"info", std::move(info)}};
    res.set_content(answer.dump(), kPaymentTermsJsonType);
}

}  // namespace

struct PaymentTermsStandIn::Impl {
    PaymentTermsJson terms = PaymentTermsJson::array();
};

PaymentTermsStandIn::PaymentTermsStandIn() : d(std::make_unique<Impl>()) {}
// Defined here because the header only declares Impl, and unique_ptr needs the complete type to
// delete it.
PaymentTermsStandIn::~PaymentTermsStandIn() = default;

bool PaymentTermsStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    // Parsing without exceptions turns broken text into a discarded value, which is no array
    // either, so one check refuses both and leaves the earlier terms in place.
    auto terms = PaymentTermsJson::parse(*in, nullptr, false);
    if (!terms.is_array()) return false;
    d->terms = std::move(terms);
    return true;
}

bool PaymentTermsStandIn::serve(const httplib::Request& req, httplib::Response& res) const {
    if (req.path != kPaymentTermsPath || req.method != "POST") return false;
    const auto body = PaymentTermsJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    // A missing id counts as null, so an empty body, read as {}, gets the whole list.
    const auto id = body.is_object() && body.contains("id") ? body["id"] : PaymentTermsJson();
    if (!body.is_object() || !(id.is_null() || id.is_number_integer())) {
        paymentTermsAnswer(res, 400, "400", "The payment term's id is not a whole number", nullptr);
        return true;
    }
    if (id.is_null()) {
        paymentTermsAnswer(res, 200, "1", "success", d->terms);
        return true;
    }
    for (const auto& term : d->terms)
        if (term.is_object() && term.contains("id") && term["id"] == id) {
            paymentTermsAnswer(res, 200, "1", "success", PaymentTermsJson::array({term}));
            return true;
        }
    paymentTermsAnswer(res, 404, "404", "The payment term does not exist", nullptr);
    return true;
}

}  // namespace devserver
