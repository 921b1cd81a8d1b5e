#include "zq_download_kit/src/range_headers.h"

#include <gtest/gtest.h>

namespace zq_download_kit {
namespace {

TEST(RangeHeaders, RangesAreReadAsTheFiguresTheyHoldOrRefused) {
    EXPECT_EQ(parseRange(QStringLiteral("bytes=10-19")), std::make_pair(int64_t(10), int64_t(19)));
    EXPECT_EQ(parseRange(QStringLiteral(" BYTES=5- ")), std::make_pair(int64_t(5), kOpenEnd));
    for (const char* refused :
         {"bytes=-5", "bytes=9-3", "bytes=1-2,4-5", "items=1-2", "bytes=99999999999999999999-"})
        EXPECT_FALSE(parseRange(QString::fromLatin1(refused)).has_value()) << refused;

    struct Case {
        const char* header;
        std::optional<std::tuple<int64_t, int64_t, int64_t>> range;
    };
    const Case cases[] = {
        {"bytes 0-99/1000", std::tuple<int64_t, int64_t, int64_t>{0, 99, 1000}},
        {"bytes 5-9/*", std::tuple<int64_t, int64_t, int64_t>{5, 9, -1}},
        {"bytes 9-5/10", std::nullopt},
        // figures past 64 bits are refused, never read as 0
        {"bytes 0-99999999999999999999/100", std::nullopt},
        {"bytes 99999999999999999999-99999999999999999999/*", std::nullopt},
        {"bytes 0-9/99999999999999999999", std::nullopt},
        {"bytes 0-9", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const auto read = parseContentRange(QByteArray(c.header));
        ASSERT_EQ(read.has_value(), c.range.has_value());
        if (read) {
            EXPECT_EQ(std::make_tuple(read->first, read->last, read->total), *c.range);
        }
    }
    EXPECT_EQ(unsatisfiedRangeTotal("bytes */1234"), 1234);
    EXPECT_EQ(unsatisfiedRangeTotal("bytes */99999999999999999999"), -1);
    EXPECT_EQ(unsatisfiedRangeTotal("bytes 0-1/2"), -1);
}

}  // namespace
}  // namespace zq_download_kit
