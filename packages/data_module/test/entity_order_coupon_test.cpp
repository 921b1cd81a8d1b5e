#include "entity_test_support.h"

#include "data_module/src/entity/coupon_date.h"
#include "data_module/src/entity/order_coupon_entity.h"

#include <QByteArray>

#include <ctime>

namespace data_module::testing {
namespace {

// The coupon dates depend on the local zone: every case runs in UTC and in a zone 5:30 east.
class OrderCouponTest : public JsonTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        JsonTest::SetUp();
        hadZone_ = qEnvironmentVariableIsSet("TZ");
        previousZone_ = qgetenv("TZ");
        qputenv("TZ", GetParam());
        tzset();
    }
    void TearDown() override {
        if (hadZone_)
            qputenv("TZ", previousZone_);
        else
            qunsetenv("TZ");
        tzset();
        JsonTest::TearDown();
    }
    bool inUtc() const { return std::string_view(GetParam()) == "UTC"; }
    // The local-zone variant of a text: UTC's own, or the one 5:30 east.
    const char* local(const char* utcText, const char* eastText) const {
        return inUtc() ? utcText : eastText;
    }

private:
    bool hadZone_ = false;
    QByteArray previousZone_;
};

constexpr int64_t kMicrosPerHour = 3600LL * 1000 * 1000;

std::string dateRuleResult(const Json& value) {
    try {
        const auto text = normalizeCouponDate(value);
        return text ? *text : "none";
    } catch (const CouponDateRangeError& e) {
        return std::string("range: ") + e.what();
    } catch (const CouponDateFormatError& e) {
        return std::string("format: ") + e.what();
    }
}

TEST_P(OrderCouponTest, TheDateRuleKeepsTextsTurnsMillisecondsIntoLocalTextAndRejectsTheRest) {
    struct Case {
        const char* raw;  // the JSON value
        std::string result;
    };
    const Case cases[] = {
        {"null", "none"},
        {"0", local("1970-01-01T00:00:00.000", "1970-01-01T05:30:00.000")},
        {"1704067200123", local("2024-01-01T00:00:00.123", "2024-01-01T05:30:00.123")},
        {"-1", local("1969-12-31T23:59:59.999", "1970-01-01T05:29:59.999")},
        {"8640000000000000", local("+275760-09-13T00:00:00.000", "+275760-09-13T05:30:00.000")},
        {"-8640000000000000", local("-271821-04-20T00:00:00.000", "-271821-04-20T05:30:00.000")},
        {"253402300800000", local("+010000-01-01T00:00:00.000", "+010000-01-01T05:30:00.000")},
        {"8640000000000001",
         "range: RangeError (millisecondsSinceEpoch): Invalid value: Not in inclusive range "
         "-8640000000000000..8640000000000000: 8640000000000001"},
        {"-8640000000000001",
         "range: RangeError (millisecondsSinceEpoch): Invalid value: Not in inclusive range "
         "-8640000000000000..8640000000000000: -8640000000000001"},
        {"18446744073709551615",
         "range: RangeError (millisecondsSinceEpoch): Invalid value: Not in inclusive "
         "range -8640000000000000..8640000000000000: 18446744073709551615"},
        {R"("2024-01-01T10:00:00")", "2024-01-01T10:00:00"},
        {R"("2024-01-01 10:00:00")", "2024-01-01 10:00:00"},
        {R"("2024-01-01T10:00:00Z")", "2024-01-01T10:00:00Z"},
        {R"("2024-01-01T10:00:00+02:00")", "2024-01-01T10:00:00+02:00"},
        {R"("2024-01-01")", "2024-01-01"},
        {R"("2024-01-01T10:00:00.123456")", "2024-01-01T10:00:00.123456"},
        {R"("+010000-01-01T00:00:00.000")", "+010000-01-01T00:00:00.000"},
        {R"("-0001-12-31T00:00:00.000Z")", "-0001-12-31T00:00:00.000Z"},
        {R"("")", "format: Invalid coupon date: "},
        {R"("05/01/2024")", "format: Invalid coupon date: 05/01/2024"},
        {R"(" 2024-01-01")", "format: Invalid coupon date:  2024-01-01"},
        {R"("2024-02-30")", "format: Invalid coupon date: 2024-02-30"},
        {R"("+2024-01-01")", "format: Invalid coupon date: +2024-01-01"},
        {"1.5", "format: Invalid coupon date: 1.5"},
        {"0.0", "format: Invalid coupon date: 0.0"},
        {"true", "format: Invalid coupon date: true"},
        {"[1]", "format: Invalid coupon date: [1]"},
        {"{}", "format: Invalid coupon date: {}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(dateRuleResult(Json::parse(c.raw)), c.result);
    }
}

TEST_P(OrderCouponTest, CouponDatesKeepWhetherTheyAreUtcOrLocal) {
    struct Case {
        const char* raw;
        int64_t utcMicros;  // the instant, were the text read in UTC
        bool isUtc;
        std::string written;
    };
    const int64_t tenOClock = 1704103200LL * 1000 * 1000;  // 2024-01-01T10:00:00Z
    const Case cases[] = {
        {"0", 0, false, local("1970-01-01T00:00:00.000", "1970-01-01T05:30:00.000")},
        {R"("2024-01-01T10:00:00Z")", tenOClock, true, "2024-01-01T10:00:00.000Z"},
        {R"("2024-01-01T10:00:00+02:00")", tenOClock - 2 * kMicrosPerHour, true, "2024-01-01T08:00:00.000Z"},
        {R"("2024-01-01 10:00:00")", tenOClock, false, "2024-01-01T10:00:00.000"},
        {R"("2024-01-01")", tenOClock - 10 * kMicrosPerHour, false, "2024-01-01T00:00:00.000"},
        {R"("2024-01-01T10:00:00.123456")", tenOClock + 123456, false, "2024-01-01T10:00:00.123456"},
        {R"("2024-01-01T10:00:00.1234567Z")", tenOClock + 123456, true, "2024-01-01T10:00:00.123456Z"},
        {R"("2024-01-01T10:00:00.5Z")", tenOClock + 500000, true, "2024-01-01T10:00:00.500Z"},
        {R"("+010000-01-01T00:00:00.000Z")", 253402300800LL * 1000 * 1000, true,
         "+010000-01-01T00:00:00.000Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const auto coupon = OrderCoupon::fromJson(Json{{"validStartTime", Json::parse(c.raw)}});
        ASSERT_TRUE(coupon.validStartTime);
        EXPECT_EQ(coupon.validStartTime->isUtc, c.isUtc);
        // a local text names a different instant 5:30 east; milliseconds since 1970 do not
        const bool shifts = !c.isUtc && !inUtc() && std::string_view(c.raw) != "0";
        EXPECT_EQ(coupon.validStartTime->microsecondsSinceEpoch,
                  c.utcMicros - (shifts ? 11 * kMicrosPerHour / 2 : 0));
        EXPECT_FALSE(coupon.validEndTime);
        const Json written = coupon.toJson();
        EXPECT_EQ(written["validStartTime"], c.written);
        EXPECT_TRUE(written["validEndTime"].is_null());
        EXPECT_EQ(OrderCoupon::fromJson(written), coupon);
        EXPECT_EQ(coupon.validStartTime->toDateTime().timeSpec(), c.isUtc ? Qt::UTC : Qt::LocalTime);
    }
    EXPECT_TRUE(lines().empty()) << allLines();
}

TEST_P(OrderCouponTest, AWrittenCouponReadsBackEqual) {
    const Json answer = parse(
        R"({"couponId":"31","couponName":"Spring","couponNumber":"C-0031","couponType":"4",
            "deductionAmount":5,"thresholdAmount":"50.00","validStartTime":1714521600000,
            "validEndTime":"2024-05-31 23:59:59","storeScopeType":1,"itemScopeType":1,
            "applicableSkuIds":[1,"2"],"stores":[{"templateId":7,"storeId":3,"storeName":"Main"}],
            "items":[{"goodsName":"Tea"}],"categories":[],"extra":true})");
    const auto coupon = fromJsonAsT<OrderCoupon>(answer);
    ASSERT_TRUE(coupon);
    EXPECT_EQ(coupon->couponId, 31);
    EXPECT_EQ(coupon->couponType, 4);
    EXPECT_EQ(coupon->deductionAmount, "5");
    EXPECT_EQ(coupon->applicableSkuIds, (List<int64_t>{1, 2}));
    ASSERT_EQ(coupon->items.size(), 1u);
    EXPECT_EQ(coupon->items[0], (OrderCouponItem{std::nullopt, std::nullopt, "Tea", std::nullopt}));
    EXPECT_TRUE(coupon->categories.empty());

    const Json written = coupon->toJson();
    EXPECT_EQ(keysOf(written),
              "couponId,couponName,couponNumber,couponType,deductionAmount,thresholdAmount,validStartTime,"
              "validEndTime,storeScopeType,itemScopeType,applicableSkuIds,stores,items,categories");
    EXPECT_EQ(written["validStartTime"], local("2024-05-01T00:00:00.000", "2024-05-01T05:30:00.000"));
    EXPECT_EQ(written["validEndTime"], "2024-05-31T23:59:59.000");
    EXPECT_EQ(written["stores"].dump(),
              R"([{"templateId":7,"storeId":3,"storeNumber":null,"storeName":"Main"}])");
    const auto again = fromJsonAsT<OrderCoupon>(Json::parse(written.dump()));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *coupon);
    EXPECT_EQ(again->toJson(), written);
    EXPECT_TRUE(lines().empty()) << allLines();
}

TEST_P(OrderCouponTest, NewCouponRecordsWriteEveryKey) {
    expectEmptyWrite<OrderCoupon>(
        "couponId,couponName,couponNumber,couponType,deductionAmount,thresholdAmount,validStartTime,"
        "validEndTime,"
        "storeScopeType,itemScopeType,applicableSkuIds,stores,items,categories",
        R"({"applicableSkuIds":[],"stores":[],"items":[],"categories":[]})");
    expectEmptyWrite<OrderCouponStore>("templateId,storeId,storeNumber,storeName");
    expectEmptyWrite<OrderCouponItem>("storeId,skuId,goodsName,rowStatus");
    expectEmptyWrite<OrderCouponCategory>("categoryId,categoryName");
    expectEmptyWrite<OrderCouponListResponse>("availableCoupons,unavailableCoupons",
                                              R"({"availableCoupons":[],"unavailableCoupons":[]})");
}

// Through the converter a coupon that fails is no record, with the failure on the debug line.
TEST_P(OrderCouponTest, AnUnreadableCouponIsNoRecordAndTakesItsListWithIt) {
    struct Case {
        const char* coupon;
        const char* line;  // in the debug line; nullptr when the coupon reads
    };
    const Case cases[] = {
        {R"({"validStartTime":"05/01/2024"})", "asT<OrderCoupon> Invalid coupon date: 05/01/2024"},
        {R"({"validEndTime":""})", "asT<OrderCoupon> Invalid coupon date:  #0"},
        {R"({"validEndTime":9000000000000000})", "asT<OrderCoupon> RangeError (millisecondsSinceEpoch)"},
        {R"({"validStartTime":1.5})", "Invalid coupon date: 1.5"},
        {R"({"applicableSkuIds":[1,null]})", "asT<OrderCoupon>"},
        {R"({"applicableSkuIds":["x"]})", "asT<OrderCoupon>"},
        {R"({"applicableSkuIds":"1"})", "asT<OrderCoupon>"},
        {R"({"items":[3]})", "asT<OrderCoupon>"},
        {R"({"stores":{}})", "asT<OrderCoupon>"},
        {R"({"validStartTime":null,"applicableSkuIds":null,"couponType":"cash"})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coupon);
        lines().clear();
        const auto coupon = fromJsonAsT<OrderCoupon>(parse(c.coupon));
        EXPECT_EQ(coupon.has_value(), c.line == nullptr);
        if (c.line) {
            EXPECT_NE(allLines().find(c.line), std::string::npos) << allLines();
        } else {
            EXPECT_FALSE(coupon->couponType);
            EXPECT_TRUE(coupon->applicableSkuIds.empty());
        }
        // the whole answer goes with it, however readable the other list is
        lines().clear();
        const std::string response = std::string(R"({"availableCoupons":[)") + c.coupon +
                                     R"(],"unavailableCoupons":[{"couponId":2}]})";
        const auto answer = fromJsonAsT<OrderCouponListResponse>(parse(response.c_str()));
        EXPECT_EQ(answer.has_value(), c.line == nullptr);
        if (c.line) {
            EXPECT_NE(allLines().find("asT<OrderCouponListResponse>"), std::string::npos) << allLines();
        }
    }
    EXPECT_THROW(OrderCoupon::fromJson(parse(R"({"validStartTime":"soon"})")), CouponDateFormatError);
    EXPECT_THROW(OrderCoupon::fromJson(parse(R"({"validStartTime":-8640000000000001})")),
                 CouponDateRangeError);

    const auto none = fromJsonAsT<OrderCouponListResponse>(Json::object());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->availableCoupons.empty() && none->unavailableCoupons.empty());
    EXPECT_EQ(fromJsonAsT<List<OrderCoupon>>(parse(R"([{"couponId":1},{"couponId":"2"}])"))->at(1).couponId,
              2);
}

INSTANTIATE_TEST_SUITE_P(Zones, OrderCouponTest, ::testing::Values("UTC", "IST-5:30"), [](const auto& info) {
    return std::string(info.index == 0 ? "Utc" : "FiveThirtyEast");
});

}  // namespace
}  // namespace data_module::testing
