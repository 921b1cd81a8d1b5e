#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The online payment endpoints over a ledger per business number:
//   POST /api/pos/posPayment/online/save                  creates a payment (a new id each time)
//   GET  /api/pos/posPayment/online/info?id=N             reads its status
//   POST /api/pos/posPayment/online/cashierConfirmStatus  records the cashier's confirmation
//   GET  /__dev/onlinePayments                            the ledger
// How a payment goes is scripted by its customer number ("payAccount") in
// <seed>/online_payment_scripts.json: {"<payAccount>": {"statuses": [...], "createDelayMs": N}}.
// statuses[0] answers the create, statuses[i] the i-th status read, the last one repeats. An entry
// is a payStatus (a number), null (a success without a record), {"code", "message"} (a refusal)
// or {"drop": true} (the connection ends in the middle of the answer). With createDelayMs the
// payment is made at once but its create is answered only after that many milliseconds. A
// customer number without a script stays open (201) for ever.
class OnlinePaymentLedger {
public:
    // Waits `ms` unless the server stops first; false when it stopped.
    using Pause = std::function<bool(int ms)>;

    OnlinePaymentLedger();
    ~OnlinePaymentLedger();
    OnlinePaymentLedger(const OnlinePaymentLedger&) = delete;
    OnlinePaymentLedger& operator=(const OnlinePaymentLedger&) = delete;

    // A missing file means no scripts; false only for a file that is not a JSON object.
    bool loadScripts(const std::filesystem::path& file);
    // True when the request was one of the payment endpoints (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res, const Pause& pause);
    // {"code","message","info": [{"businessNumber", "creates", "reads", "statusHistory",
    //   "confirmations", "maxInFlight"}, ...]} in the order the business numbers first came.
    std::string ledgerText() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
