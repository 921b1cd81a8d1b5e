#include "data_module/src/entity/order_coupon_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OrderCouponCategory)
PAVU_DEFINE_ENTITY(OrderCouponItem)
PAVU_DEFINE_ENTITY(OrderCouponStore)
PAVU_DEFINE_ENTITY(OrderCouponListResponse)

namespace {

const json::Json& couponValueAt(const json::Json& map, const char* key) {
    static const json::Json kNull;
    if (!map.is_object()) return kNull;
    auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

Opt<CouponDateTime> couponDateOf(const Opt<std::string>& normalized) {
    return normalized ? couponDateFromText(*normalized) : std::nullopt;
}

json::Json couponDateJson(const Opt<CouponDateTime>& date) {
    return date ? json::Json(couponDateText(*date)) : json::Json(nullptr);
}

}  // namespace

OrderCoupon OrderCoupon::fromJson(const json::Json& map) {
    // the date rule comes first: a date that fails it fails the coupon before anything is read
    const auto start = normalizeCouponDate(couponValueAt(map, "validStartTime"));
    const auto end = normalizeCouponDate(couponValueAt(map, "validEndTime"));
    OrderCoupon coupon = json::codec::readEntity<OrderCoupon>(map);
    coupon.validStartTime = couponDateOf(start);
    coupon.validEndTime = couponDateOf(end);
    return coupon;
}

json::Json OrderCoupon::toJson() const {
    const json::Json generic = json::codec::writeEntity(*this);
    json::Json out = json::Json::object();
    for (const auto& [key, value] : generic.items()) {
        out[key] = value;
        if (key == "thresholdAmount") {
            out["validStartTime"] = couponDateJson(validStartTime);
            out["validEndTime"] = couponDateJson(validEndTime);
        }
    }
    return out;
}

}  // namespace data_module
