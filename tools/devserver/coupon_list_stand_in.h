#pragma once

#include <filesystem>
#include <memory>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// POST /api/business/posSaleOrder/coupon/list over the members' coupons of
// <seed>/member_order_coupons.json: {"<customerId>": [coupon, ...]}. The body's "customerId" picks
// the member; each of its coupons is available when it lists one of the body's "skuIds" (or lists
// none) and the body's "orderAmount" reaches its "thresholdAmount" (when it has one), else
// unavailable. A member without coupons gets two empty lists.
class CouponListStandIn {
public:
    CouponListStandIn();
    ~CouponListStandIn();
    CouponListStandIn(const CouponListStandIn&) = delete;
    CouponListStandIn& operator=(const CouponListStandIn&) = delete;

    // A missing file means no coupons; false only for a file that is not a JSON object.
    bool load(const std::filesystem::path& file);
    // True when the request was the coupon list (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
