#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>

#include <vector>

using namespace std::chrono_literals;
using zu_devora_zar::SingleGestureDetector;

namespace {

struct Case {
    const char* name;
    bool throttle;
    std::vector<int> tapsAt;
    std::vector<int> accepted;
};

TEST(SingleGestureDetector, AcceptsTapsByDistanceFromTheLastAcceptedOne) {
    const Case cases[] = {
        // 100 and 150 are within 150 of 0 (bound included); 280 is 129 after 151
        {"throttled", true, {0, 100, 150, 151, 280}, {0, 151}},
        {"throttle off", false, {0, 100, 150, 151, 280}, {0, 100, 150, 151, 280}},
        {"slow taps", true, {0, 151, 302, 1000}, {0, 151, 302, 1000}},
        // 140 and 149 are dropped and do not restart the interval, so 151 gets through
        {"dropped taps do not extend the guard", true, {0, 140, 149, 151}, {0, 151}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SingleGestureDetector detector;
        detector.setThrottle(c.throttle);
        std::chrono::milliseconds now{0};
        detector.setClock([&] { return now; });
        std::vector<int> accepted;
        int current = 0;
        detector.setOnTap([&] { accepted.push_back(current); });
        for (int at : c.tapsAt) {
            current = at;
            now = std::chrono::milliseconds(at);
            detector.tap();
        }
        EXPECT_EQ(accepted, c.accepted);
    }
}

TEST(SingleGestureDetector, RecordsTheTapTimeEvenWithoutACallback) {
    SingleGestureDetector detector;
    std::chrono::milliseconds now{1000};
    detector.setClock([&] { return now; });
    EXPECT_TRUE(detector.tap());
    int taps = 0;
    detector.setOnTap([&] { ++taps; });
    now = 1100ms;
    EXPECT_FALSE(detector.tap());
    now = 1151ms;
    EXPECT_TRUE(detector.tap());
    EXPECT_EQ(taps, 1);
}

TEST(SingleGestureDetector, AClickOnALabelInsideCounts) {
    SingleGestureDetector detector;
    auto* label = new QLabel("Pay");
    detector.setChild(label);
    detector.resize(120, 40);
    detector.show();
    int taps = 0;
    detector.setOnTap([&] { ++taps; });
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    EXPECT_EQ(taps, 1);
    // a press that ends outside is no tap
    QTest::mousePress(&detector, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&detector, Qt::LeftButton, {}, QPoint(500, 5));
    EXPECT_EQ(taps, 1);
}

// A press the area is hidden under with what holds it, as a list's cell is for a line gone, is no tap
// when the area shows again (for another line) and the button is let go.
TEST(SingleGestureDetector, APressHiddenBeforeItsReleaseIsNoTap) {
    QWidget window;
    window.resize(200, 80);
    auto* holder = new QWidget(&window);
    holder->setGeometry(0, 0, 200, 80);
    auto* detector = new SingleGestureDetector(holder);
    detector->setGeometry(10, 10, 120, 40);
    int taps = 0;
    detector->setOnTap([&] { ++taps; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // through the window, as the system's events come: to the control under the press
    QWindow* system = window.windowHandle();
    QTest::mousePress(system, Qt::LeftButton, {}, QPoint(20, 20));
    holder->hide();
    holder->show();
    QTest::mouseRelease(system, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(taps, 0);
    QTest::mouseClick(system, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(taps, 1);
}

}  // namespace
