#include "entity_test_support.h"

#include "data_module/src/api/page_converters.h"
#include "data_module/src/entity/coupon_date.h"
#include "data_module/src/entity/order_coupon_entity.h"

#include <QByteArray>

#include <ctime>
#include <functional>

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
        {R"("2024-02-30")", "2024-02-30"},  // a day beyond the month carries into the next
        {R"("+2024-01-01")", "+2024-01-01"},
        {R"("20240101T100000")", "20240101T100000"},
        {R"("2024-01-01T10:00:00 Z")", "2024-01-01T10:00:00 Z"},
        {R"("2024-1-01")", "format: Invalid coupon date: 2024-1-01"},
        {R"("2024-01-01Z")", "format: Invalid coupon date: 2024-01-01Z"},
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

// A date that fails the date rule is one value that does not convert: only that field stays none,
// and every list holding the coupon keeps it.
TEST_P(OrderCouponTest, AnUnreadableDateLeavesOnlyThatFieldNoneAndTheListKeepsEveryCoupon) {
    struct Case {
        const char* startTime;  // the JSON value of the first coupon's "validStartTime"
        const char* line;       // in the debug line
    };
    const Case cases[] = {
        {R"("05/01/2024")", "asT<DateTime> Invalid coupon date: 05/01/2024 #0"},
        {R"("")", "asT<DateTime> Invalid coupon date:  #0"},
        {R"(" 2024-01-01")", "asT<DateTime> Invalid coupon date:  2024-01-01"},
        {R"("2024-01-01T10:00:00+3")", "asT<DateTime> Invalid coupon date: 2024-01-01T10:00:00+3"},
        {"9000000000000000", "asT<DateTime> RangeError (millisecondsSinceEpoch)"},
        {"1.5", "asT<DateTime> Invalid coupon date: 1.5"},
        {"{}", "asT<DateTime> Invalid coupon date: {}"},
    };
    // the list readers that hold coupons: the answer of a sale's coupons, the member's coupon page, a list
    struct Reader {
        const char* name;
        std::function<std::optional<List<OrderCoupon>>(const Json& coupons)> read;
    };
    const Reader readers[] = {
        {"OrderCouponListResponse",
         [](const Json& coupons) -> std::optional<List<OrderCoupon>> {
             const auto answer = fromJsonAsT<OrderCouponListResponse>(
                 Json{{"availableCoupons", coupons}, {"unavailableCoupons", Json::array()}});
             if (!answer) return std::nullopt;
             return answer->availableCoupons;
         }},
        {"member coupon page",
         [](const Json& coupons) -> std::optional<List<OrderCoupon>> {
             return orderCouponPage(Json{{"total", 2}, {"data", coupons}}).data;
         }},
        {"List<OrderCoupon>", [](const Json& coupons) { return fromJsonAsT<List<OrderCoupon>>(coupons); }},
    };
    for (const auto& reader : readers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(reader.name) + " with " + c.startTime);
            lines().clear();
            const Json coupons = Json::array(
                {parse((std::string(R"({"couponId":1,"couponName":"Spring","validStartTime":)") +
                        c.startTime + R"(,"validEndTime":"2024-05-31 23:59:59","applicableSkuIds":[7]})")
                           .c_str()),
                 parse(R"({"couponId":2,"validStartTime":"2024-02-30"})")});
            const auto read = reader.read(coupons);
            ASSERT_TRUE(read);
            ASSERT_EQ(read->size(), 2u);
            const OrderCoupon& bad = read->at(0);
            EXPECT_EQ(bad.couponId, 1);
            EXPECT_EQ(bad.couponName, "Spring");
            EXPECT_FALSE(bad.validStartTime);
            ASSERT_TRUE(bad.validEndTime);
            EXPECT_EQ(couponDateText(*bad.validEndTime), "2024-05-31T23:59:59.000");
            EXPECT_EQ(bad.applicableSkuIds, (List<int64_t>{7}));
            EXPECT_EQ(read->at(1).couponId, 2);
            ASSERT_TRUE(read->at(1).validStartTime);
            EXPECT_EQ(couponDateText(*read->at(1).validStartTime), "2024-03-01T00:00:00.000");
            ASSERT_EQ(lines().size(), 1u) << allLines();
            EXPECT_NE(lines()[0].find(c.line), std::string::npos) << allLines();
        }
    }
}

// The list rule still needs every element: a coupon whose list does not read is no record.
TEST_P(OrderCouponTest, ACouponWhoseListDoesNotReadIsNoRecord) {
    const char* coupons[] = {
        R"({"applicableSkuIds":[1,null]})",
        R"({"applicableSkuIds":["x"]})",
        R"({"applicableSkuIds":"1"})",
        R"({"items":[3]})",
        R"({"stores":{}})",
    };
    for (const char* coupon : coupons) {
        SCOPED_TRACE(coupon);
        lines().clear();
        EXPECT_FALSE(fromJsonAsT<OrderCoupon>(parse(coupon)));
        EXPECT_NE(allLines().find("asT<OrderCoupon>"), std::string::npos) << allLines();
    }
    const auto readable = fromJsonAsT<OrderCoupon>(
        parse(R"({"validStartTime":null,"applicableSkuIds":null,"couponType":"cash"})"));
    ASSERT_TRUE(readable);
    EXPECT_FALSE(readable->couponType);
    EXPECT_TRUE(readable->applicableSkuIds.empty());
    EXPECT_NO_THROW(OrderCoupon::fromJson(parse(R"({"validStartTime":"soon"})")));
    EXPECT_THROW(normalizeCouponDate(parse(R"("soon")")), CouponDateFormatError);
    EXPECT_THROW(normalizeCouponDate(parse("-8640000000000001")), CouponDateRangeError);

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
