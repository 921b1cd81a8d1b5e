/*
 * Sorts a member's seeded coupons into available and unavailable for the sale described in the
 * request. load keeps the seed as one JSON object, and serve looks up the customer id in it, then
 * tests each coupon against the order amount and the sale's SKUs. serve only reads that object and
 * takes no lock, so load has to be finished before requests are served.
 */
#include "tools/devserver/coupon_list_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace devserver {

namespace {

using CouponJson = nlohmann::ordered_json;

constexpr const char* kCouponListPath = "/api/business/posSaleOrder/coupon/list";
constexpr const char* kCouponJsonType = "application/json;charset=UTF-8";

std::string couponEnvelope(const std::string& code, const std::string& message, CouponJson info) {
    CouponJson body = CouponJson::object();
    body["code"] = code;
    body["message"] = message;
    body["info"] = std::move(info);
    return body.dump(-1, ' ', false, CouponJson::error_handler_t::replace);
}

// A number given as a number or as text; 0 for anything else.
double couponNumber(const CouponJson& value) {
    // Numbers and numeric text compare alike through this: 100 and "100.0" are the same threshold.
    // Text is read up to the first character that does not fit a number.
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return 0;
    try {
        return std::stod(value.get<std::string>());
    } catch (const std::exception&) {
        return 0;
    }
}

// Member keys in the seed are JSON object keys and therefore text, so a customerId of 17 and one
// of "17" find the same member.
std::string couponIdText(const CouponJson& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.is_number_integer() ? std::to_string(value.get<int64_t>()) : std::string();
}

// The sale's SKUs the coupon applies to, as the server answers them: all of them for a coupon that
// lists none (all products), else those it lists.
CouponJson couponApplicableSkus(const CouponJson& coupon, const std::vector<int64_t>& skuIds) {
    // For a sale of SKUs 5 and 7, a coupon listing "7" gives [7], one listing 9 gives [], and one
    // with a missing or empty list gives [5, 7]. The order is that of the sale.
    const bool listsNone = !coupon.contains("applicableSkuIds") || !coupon["applicableSkuIds"].is_array() ||
                           coupon["applicableSkuIds"].empty();
    CouponJson applicable = CouponJson::array();
    for (const int64_t id : skuIds) {
        const bool listed =
            listsNone || std::any_of(coupon["applicableSkuIds"].begin(), coupon["applicableSkuIds"].end(),
                                     [id](const CouponJson& v) { return int64_t(couponNumber(v)) == id; });
        if (listed) applicable.push_back(id);
    }
    return applicable;
}

}  // namespace

struct CouponListStandIn::Impl {
    // Maps a customer id, as text, to the list of that member's coupons.
    CouponJson members = CouponJson::object();
};

CouponListStandIn::CouponListStandIn() : d(std::make_unique<Impl>()) {}
CouponListStandIn::~CouponListStandIn() = default;

bool CouponListStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    // Parsed into a local first, so a file that is not a JSON object leaves the loaded members
    // unchanged.
    auto members = CouponJson::parse(*in, nullptr, false);
    if (!members.is_object()) return false;
    d->members = std::move(members);
    return true;
}

bool CouponListStandIn::serve(const httplib::Request& req, httplib::Response& res) const {
    if (req.path != kCouponListPath || req.method != "POST") return false;
    const auto body = CouponJson::parse(req.body, nullptr, false);
    if (!body.is_object()) {
        // The refusal is in the envelope's code; the HTTP status is not set here.
        res.set_content(couponEnvelope("400", "the body must be a JSON object", CouponJson()),
                        kCouponJsonType);
        return true;
    }
    std::vector<int64_t> skuIds;
    if (body.contains("skuIds") && body["skuIds"].is_array())
        for (const auto& id : body["skuIds"]) skuIds.push_back(static_cast<int64_t>(couponNumber(id)));
    // Without an orderAmount the order counts as 0, so coupons with a threshold above 0 are not
    // reached.
    const double orderAmount = body.contains("orderAmount") ? couponNumber(body["orderAmount"]) : 0;
    const std::string member = body.contains("customerId") ? couponIdText(body["customerId"]) : std::string();

    CouponJson available = CouponJson::array();
    CouponJson unavailable = CouponJson::array();
    // An unknown or missing customer is no error: the answer is a success with two empty lists.
    if (!member.empty() && d->members.contains(member) && d->members[member].is_array()) {
        for (const auto& coupon : d->members[member]) {
            // The threshold is inclusive: an order of 100 reaches a threshold of 100. A missing or
            // null threshold is met by any amount.
            const bool reached = !coupon.contains("thresholdAmount") || coupon["thresholdAmount"].is_null() ||
                                 orderAmount >= couponNumber(coupon["thresholdAmount"]);
            // Edited as a copy, because the SKU list is narrowed to this sale while the stored
            // coupon must keep its own for later requests.
            CouponJson answered = coupon;
            answered["applicableSkuIds"] = couponApplicableSkus(coupon, skuIds);
            // A request without SKUs puts all of the member's coupons under unavailable, even
            // those for all products, since no SKU is left to apply to.
            const bool applies = !answered["applicableSkuIds"].empty();
            (reached && applies ? available : unavailable).push_back(std::move(answered));
        }
    }
    CouponJson info = CouponJson::object();
    info["availableCoupons"] = std::move(available);
    info["unavailableCoupons"] = std::move(unavailable);
    res.set_content(couponEnvelope("1", "success", std::move(info)), kCouponJsonType);
    return true;
}

}  // namespace devserver
