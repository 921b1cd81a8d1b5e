#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The payment receipts of the ERP receipt list (<seed>/receipt_order_record.json, a page whose "data"
// are the receipts). "/business/receiptOrder/record" answers them narrowed by the body's keyword
// ("appKeyWord" in the number or the payee's name), statuses, payee type, offset state and the
// chosen customers or stores and the day range ("startTime"/"endTime" against "time"), 30 (or the
// body's "size") a page; "getTotalAmount" answers the totals of every receipt the same body keeps,
// seeded and saved, in decimals: "localTotal" (in the company currency: a saved receipt's total at
// its rate), "localAmount" what approved receipts offset against invoices, "localUat" the rest. A
// body that is no object, or a filter key of the wrong kind, is refused with HTTP 400. Slow or
// failing answers come from the server's faults; the bodies from its request log. A saved receipt is answered
// as the server answers it: its customer ("cus", "customerData"), salesperson ("personData"), the lines' fund
// accounts ("accountData", from <seed>/account_elect.json beside the record file) and, when sent
// without one, the company's currency.
class ReceiptOrderStandIn {
public:
    ReceiptOrderStandIn();
    ~ReceiptOrderStandIn();
    ReceiptOrderStandIn(const ReceiptOrderStandIn&) = delete;
    ReceiptOrderStandIn& operator=(const ReceiptOrderStandIn&) = delete;

    // False for a seed that does not read; a missing file means no receipts.
    bool load(const std::filesystem::path& recordFile, const std::filesystem::path& detailFile);
    // Where a saved receipt's customer and salesperson are named from ("customer", "person" and the
    // id; null when unknown).
    using Namer = std::function<nlohmann::ordered_json(const std::string& what, int64_t id)>;
    void setNamer(Namer namer);
    // True when the request was for its receipts (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);

    // The receipts saved this run, for a restart (--state): their details, list rows and the next id.
    nlohmann::ordered_json state() const;
    void restore(const nlohmann::ordered_json& state);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
