// The five-tap hidden entrance with an injected clock: the 350 ms limit, a slow tap restarting the
// count at itself, and the count starting over after a run.
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

namespace core_module {
namespace {

TEST(ContinuousTapGestureDetector, RunsOnTheFifthQuickTapAndCountsAgainAfterAPause) {
    struct Case {
        const char* name;
        std::vector<int64_t> tapTimes;
        int runs;
    };
    const Case cases[] = {
        {"five taps 350 ms apart", {1000, 1350, 1700, 2050, 2400}, 1},
        {"four taps", {1000, 1100, 1200, 1300}, 0},
        {"a 351 ms pause before the fifth", {1000, 1100, 1200, 1300, 1651}, 0},
        {"the slow tap starts the new run", {1000, 1100, 1200, 1300, 1651, 1700, 1750, 1800, 1850}, 1},
        {"ten quick taps run twice", {1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090}, 2},
        {"after a run a late tap counts as the first",
         {1000, 1010, 1020, 1030, 1040, 5000, 5010, 5020, 5030},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        int64_t now = 0;
        ContinuousTapGestureDetector detector(new QLabel(QStringLiteral("logo")), [&] { ++runs; });
        detector.setClock([&] { return now; });
        for (const int64_t t : c.tapTimes) {
            now = t;
            detector.tap();
        }
        EXPECT_EQ(runs, c.runs);
    }
}

}  // namespace
}  // namespace core_module
