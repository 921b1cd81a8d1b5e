#include "data_module/src/entity/order_coupon_entity.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/domain/value_object/lenient_json.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OrderCouponCategory)
PAVU_DEFINE_ENTITY(OrderCouponItem)
PAVU_DEFINE_ENTITY(OrderCouponStore)
PAVU_DEFINE_ENTITY(OrderCouponListResponse)

namespace {

// A date that fails the date rule is one value that does not convert: that field stays none, with
// the converter's line, and the coupon (and the list that holds it) is still read.
Opt<CouponDateTime> couponDateAt(const json::Json& map, const char* key) {
    const json::Json& value = lenient::member(map, key);
    try {
        const auto normalized = normalizeCouponDate(value);
        return normalized ? couponDateFromText(*normalized) : std::nullopt;
    } catch (const std::exception& e) {
        json::debugPrint(std::string("asT<DateTime> ") + e.what() + " #0 " +
                         zq_json_kit::shortenedForLine(json::dumpText(value)));
        return std::nullopt;
    }
}

json::Json couponDateJson(const Opt<CouponDateTime>& date) {
    return date ? json::Json(couponDateText(*date)) : json::Json(nullptr);
}

}  // namespace

OrderCoupon OrderCoupon::fromJson(const json::Json& map) {
    auto start = couponDateAt(map, "validStartTime");
    auto end = couponDateAt(map, "validEndTime");
    OrderCoupon coupon = json::codec::readEntity<OrderCoupon>(map);
    coupon.validStartTime = std::move(start);
    coupon.validEndTime = std::move(end);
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
