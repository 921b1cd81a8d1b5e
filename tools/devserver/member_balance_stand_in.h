#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The balances due of the members of <seed>/member_balances.json (a list of balance summaries:
// "memberId", "customerName", "customerPhone", "totalAmount", "totalAmountPaid", "totalBalanceDue"),
// which a settlement lowers:
//   GET  /api/business/posSaleOrder/memberBalanceDueSummary?memberId=N  the member's summary
//   POST /api/business/posSaleOrder/batchSettleBalanceDue  settles "amount" (at most the balance)
// and the "balanceDue" of those members in the answers of /api/user/pointAccount/batchGetByPosMemberIds.
// Other members are left to the seed routes. Amounts are texts with at most two decimals.
class MemberBalanceStandIn {
public:
    MemberBalanceStandIn();
    ~MemberBalanceStandIn();
    MemberBalanceStandIn(const MemberBalanceStandIn&) = delete;
    MemberBalanceStandIn& operator=(const MemberBalanceStandIn&) = delete;

    // A missing file means no members; false only for a file that is not a JSON list.
    bool load(const std::filesystem::path& file);
    // True when the request was one of the member's summary or settlement (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);
    // A seed route's answer with the current balances of the members held here.
    void amend(const std::string& path, nlohmann::ordered_json& info) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
