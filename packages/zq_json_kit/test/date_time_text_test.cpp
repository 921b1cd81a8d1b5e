/*
 * Checks that date and time texts are read to the exact microsecond, against instants worked out
 * mainly through Qt's calendar. One table of texts runs under three local zones, and a second test
 * fixes one zone and looks at the hours around its clock changes. Both rest on the process-wide TZ
 * variable, which a scoped guard sets before the expectations are computed and puts back
 * afterwards.
 */
#include "zq_json_kit/src/date_time_text.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <ctime>
#include <string>
#include <string_view>

namespace zq_json_kit {
namespace {

// Sets the local zone for as long as it lives.
class LocalZone {
public:
    explicit LocalZone(const char* zone)
        : hadZone_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        // The C library keeps the zone it last took from TZ, so without this call local times
        // could still follow the old one.
        tzset();
    }
    ~LocalZone() {
        // qgetenv gives an empty array for an unset TZ as well as for an empty one, so the flag
        // decides whether to put back or remove.
        if (hadZone_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    bool hadZone_;
    QByteArray previous_;
};

// Central Europe with its summer time: clocks go from 02:00 to 03:00 on 2024-03-31 and from
// 03:00 back to 02:00 on 2024-10-27.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Local texts name other instants in other zones: every case runs in three.
class DateTimeTextTest : public ::testing::TestWithParam<const char*> {
private:
    // GoogleTest builds a new fixture for each test and parameter, so the zone is in force before
    // the body computes its local expectations.
    LocalZone zone_{GetParam()};
};

struct Expected {
    int64_t micros = 0;
    bool isUtc = false;
};

// QTime stops at milliseconds, so the microseconds are added after the conversion: 10.123456 s is
// passed as second 10 with micro 123456. A local time is resolved in the zone in force at the
// call, so tables that use it must be built inside a test body.
Expected at(QDate day, QTime time, Qt::TimeSpec spec, int micro = 0) {
    return {QDateTime(day, time, spec).toMSecsSinceEpoch() * 1000 + micro, spec == Qt::UTC};
}
Expected local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int micro = 0) {
    return at(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime, micro);
}
Expected utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int micro = 0) {
    return at(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC, micro);
}
// The range ends still fit: 8640000000000000 ms becomes 8.64e18 microseconds, under the int64_t
// maximum of about 9.22e18.
Expected utcMillis(int64_t ms) {
    return {ms * 1000, true};
}

TEST_P(DateTimeTextTest, ReadsEachFormCarriesEachFieldAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<Expected> expected;  // none: refused
    };
    // 2024-99-99 is 98 months after January 2024, so March 2032, whose day 99 is 7 June (31 + 30 +
    // 31 + 7). 99:99:99 is 4 days and 3 hours, plus 1:39:00, plus 0:01:39, so 04:40:39 four days
    // later. QDate has no year 0, so the text's years 0 and -1 are its -1 and -2.
    const Case cases[] = {
        // the forms
        {"2024-03-05", local(2024, 3, 5)},
        {"20240305", local(2024, 3, 5)},
        {"2024-0305", local(2024, 3, 5)},
        {"2024-03-05T08", local(2024, 3, 5, 8)},
        {"2024-03-05 08:09", local(2024, 3, 5, 8, 9)},
        {"2024-03-05T0809", local(2024, 3, 5, 8, 9)},
        {"2024-03-05T08:09:10", local(2024, 3, 5, 8, 9, 10)},
        {"20240305T080910", local(2024, 3, 5, 8, 9, 10)},
        {"2024-03-05T08:0910", local(2024, 3, 5, 8, 9, 10)},
        {"2024-03-05T08:09:10.5", local(2024, 3, 5, 8, 9, 10, 500000)},
        {"2024-03-05T08:09:10,25", local(2024, 3, 5, 8, 9, 10, 250000)},
        {"2024-03-05T08:09:10.123456", local(2024, 3, 5, 8, 9, 10, 123456)},
        {"2024-03-05T08:09:10.1234569", local(2024, 3, 5, 8, 9, 10, 123456)},  // the seventh digit is dropped
        {"2024-03-05T08:09:10.000001", local(2024, 3, 5, 8, 9, 10, 1)},
        // carries into the next unit
        {"2024-02-30 08:00", local(2024, 3, 1, 8)},
        {"2023-02-29", local(2023, 3, 1)},
        {"2024-13-01", local(2025, 1, 1)},
        {"2024-00-10", local(2023, 12, 10)},
        {"2024-03-00", local(2024, 2, 29)},
        {"2024-99-99", local(2032, 6, 7)},
        {"2024-12-31T24:00", local(2025, 1, 1)},
        {"2024-03-05T08:60", local(2024, 3, 5, 9)},
        {"2024-03-05T23:59:60", local(2024, 3, 6)},
        {"2024-03-05T99:99:99", local(2024, 3, 9, 4, 40, 39)},
        {"2024-12-31T23:59:60Z", utc(2025, 1, 1)},
        // zones: UTC moved by the offset
        {"2024-03-05T08:09:10Z", utc(2024, 3, 5, 8, 9, 10)},
        {"2024-03-05T08:09:10z", utc(2024, 3, 5, 8, 9, 10)},
        {"2024-03-05T08:09:10 Z", utc(2024, 3, 5, 8, 9, 10)},
        {"2024-03-05 08:09:10,5+0300", utc(2024, 3, 5, 5, 9, 10, 500000)},
        {"2024-03-05T08:09:10+03:00", utc(2024, 3, 5, 5, 9, 10)},
        {"2024-03-05T08:09:10 -05:30", utc(2024, 3, 5, 13, 39, 10)},
        {"2024-03-05T08+01", utc(2024, 3, 5, 7)},
        {"2024-03-05T08:09Z", utc(2024, 3, 5, 8, 9)},
        {"2024-03-05T01:00+02:00", utc(2024, 3, 4, 23)},
        {"20240305T080910-0100", utc(2024, 3, 5, 9, 9, 10)},
        // years of four to six digits, with a sign; 0 is 1 BC
        {"+2024-03-05", local(2024, 3, 5)},
        {"002024-03-05", local(2024, 3, 5)},
        {"+012345-06-07T00:00Z", utc(12345, 6, 7)},
        {"12345-06-07T00:00Z", utc(12345, 6, 7)},
        {"0000-01-01T00:00Z", utc(-1, 1, 1)},
        {"-0001-12-31T00:00Z", utc(-2, 12, 31)},
        {"+275760-09-13T00:00:00Z", utcMillis(8640000000000000)},
        {"-271821-04-20T00:00:00Z", utcMillis(-8640000000000000)},
        {"+275760-09-13T00:00:00.001Z", std::nullopt},
        {"+275760-09-13T00:00:00.000001Z", std::nullopt},
        {"-271821-04-19T23:59:59.999Z", std::nullopt},
        {"+999999-12-31", std::nullopt},
        // refused
        {"", std::nullopt},
        {"x2024-03-05", std::nullopt},
        {" 2024-03-05", std::nullopt},
        {"2024-03-05 ", std::nullopt},
        {"2024-03-05x", std::nullopt},
        {"2024-03-05T08:09:10Zx", std::nullopt},
        {"2024-3-05", std::nullopt},
        {"2024-03-5", std::nullopt},
        {"024-03-05", std::nullopt},
        {"1234567-03-05", std::nullopt},
        {"++2024-03-05", std::nullopt},
        {"2024-03-05T", std::nullopt},
        {"2024-03-05T8", std::nullopt},
        {"2024-03-05T08:", std::nullopt},
        {"2024-03-05T08:09:", std::nullopt},
        {"2024-03-05T08:09:10.", std::nullopt},
        {"2024-03-05T08:09.5", std::nullopt},  // a fraction belongs to seconds
        {"2024-03-05Z", std::nullopt},         // a zone needs a time
        {"2024-03-05+03:00", std::nullopt},
        {"2024-03-05T08+3", std::nullopt},
        {"2024-03-05T08+03:", std::nullopt},
        {"2024-03-05T08  Z", std::nullopt},
        {"2024-03-05T08ZZ", std::nullopt},
        {"2024/03/05", std::nullopt},
        {"05/03/2024", std::nullopt},
        {"2024-03-05T08:09:10\xef\xbc\x9a", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const auto read = readDateTimeText(c.text);
        // Fatal, because the lines below dereference both sides; it also ends the whole table at
        // the first such mismatch.
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (!read) continue;
        EXPECT_EQ(read->microsecondsSinceEpoch, c.expected->micros);
        EXPECT_EQ(read->isUtc, c.expected->isUtc);
        const auto parsed = parseDateTimeText(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->timeSpec(), c.expected->isUtc ? Qt::UTC : Qt::LocalTime);
        EXPECT_EQ(parsed->toMSecsSinceEpoch(), read->toDateTime().toMSecsSinceEpoch());
    }
}

TEST(DateTimeTextDaylightSavingTest, AWallTimeSkippedOrShownTwiceStillReads) {
    const LocalZone zone(kCentralEurope);
    struct Case {
        const char* text;
        int64_t utcMs;
    };
    // Expectations are given in UTC, so they don't depend on how Qt resolves a local time. 02:30
    // on 31 March doesn't exist; with the winter offset of one hour it is 01:30 UTC, the same
    // instant as 03:30 summer time. 02:30 on 27 October comes at 00:30 and at 01:30 UTC, and the
    // second is expected. 26:30 on 30 March carries into the skipped 02:30.
    const Case cases[] = {
        {"2024-03-31T01:30", QDateTime(QDate(2024, 3, 31), QTime(0, 30), Qt::UTC).toMSecsSinceEpoch()},
        {"2024-03-31T02:30",
         QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::UTC).toMSecsSinceEpoch()},  // 03:30
        {"2024-03-31T03:30", QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::UTC).toMSecsSinceEpoch()},
        {"2024-07-01T12:00", QDateTime(QDate(2024, 7, 1), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch()},
        {"2024-10-27T02:30",
         QDateTime(QDate(2024, 10, 27), QTime(1, 30), Qt::UTC).toMSecsSinceEpoch()},  // the later
        {"2024-03-30T26:30", QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::UTC).toMSecsSinceEpoch()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = readDateTimeText(c.text);
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->isUtc);
        EXPECT_EQ(read->microsecondsSinceEpoch, c.utcMs * 1000);
        EXPECT_TRUE(read->toDateTime().isValid());
    }
}

// Test names can't hold the '-', ':' or ',' of the zone texts. They must also be unique, so a
// further zone needs its own branch here.
std::string zoneName(const ::testing::TestParamInfo<const char*>& info) {
    if (std::string_view(info.param) == "UTC") return "Utc";
    return std::string_view(info.param) == kCentralEurope ? "CentralEurope" : "FiveThirtyEast";
}

// POSIX zone texts count offsets westward, so -5:30 lies east of UTC. Under UTC, local and UTC
// readings share their microseconds and only isUtc tells them apart.
INSTANTIATE_TEST_SUITE_P(Zones, DateTimeTextTest, ::testing::Values("UTC", "IST-5:30", kCentralEurope),
                         zoneName);

}  // namespace
}  // namespace zq_json_kit
