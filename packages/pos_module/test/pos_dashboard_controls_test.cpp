// The dashboard's small controls with injected clocks: the hidden multi-tap, the sync ring, the
// menu cell's tap guard, the network card, the flight into the cart and the hot-key handles.
#include "pos_module/src/screen/dashboard/pos_dashboard_controls.h"

#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"
#include "pos_module/src/screen/dashboard/hot_key_service.h"
#include "pos_module/src/ui/flowing_border.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QLabel>
#include <QShortcut>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace pos_module {
namespace {

using pos_module::testing::spinUntil;

TEST(PosDashboardControlsTest, ContinuousTapsCountOnlyQuickRuns) {
    struct Case {
        const char* name;
        // Four gaps make five taps, the length of one full run.
        std::vector<int64_t> gaps;  // before each tap after the first
        int calls;
    };
    // A run ends at the fifth tap or at a gap above 350 ms. In the third case the tap after 400 ms
    // counts as the first of a new run, and the four after it complete the run: one call. Ten
    // quick taps give two calls because the count starts again after the fifth.
    const Case cases[] = {
        {"five quick taps", {100, 100, 100, 100}, 1},
        {"a fifth after 400 ms", {100, 100, 100, 400}, 0},
        {"the slow fifth starts a new run", {100, 100, 100, 400, 100, 100, 100, 100}, 1},
        {"exactly 350 ms still counts", {350, 350, 350, 350}, 1},
        {"ten quick taps", {50, 50, 50, 50, 50, 50, 50, 50, 50}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        core_module::ContinuousTapGestureDetector detector(new QLabel(QStringLiteral("logo")),
                                                           [&] { ++calls; });
        int64_t now = 10'000;
        // The detector reads the test's variable, so gaps are exact and no real time passes.
        detector.setClock([&] { return now; });
        detector.tap();
        for (const auto gap : c.gaps) {
            now += gap;
            detector.tap();
        }
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(PosDashboardControlsTest, RingShowsTheWholePercentage) {
    // The fraction is cut off, not rounded, so 99.9 does not look finished.
    EXPECT_EQ(ringProgressText(99.9), "99%");
    EXPECT_EQ(ringProgressText(0.5), "0%");
    EXPECT_EQ(RingProgressWidget(42.7).text(), "42%");
}

TEST(PosDashboardControlsTest, MenuCellTakesOneTapPer150MsAndShowsItsSelection) {
    PosDeskTabItem item{QStringLiteral("OrderTab"),
                        QStringLiteral("OrderRoute"),
                        QStringLiteral("Orders"),
                        QStringLiteral("images/orders.svg"),
                        QStringLiteral("images/orders_fill.svg"),
                        2};
    int taps = 0;
    TWMenuCell cell(item, false, [&] { ++taps; });
    std::chrono::milliseconds now{5000};
    // With the clock starting at 5000, the tap at 5100 is 100 ms after the first and is dropped.
    // The one at 5300 is more than 150 ms from both earlier taps, so it counts.
    cell.tapArea()->setClock([&] { return now; });
    cell.tapArea()->tap();
    now += std::chrono::milliseconds(100);
    cell.tapArea()->tap();
    EXPECT_EQ(taps, 1);
    now += std::chrono::milliseconds(200);
    cell.tapArea()->tap();
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(cell.tapArea()->accessibleName(), "Orders");

    EXPECT_EQ(cell.iconPath(), "images/orders.svg");
    EXPECT_FALSE(cell.label()->font().bold());
    // Selection shows in two places, the filled icon and the bold label, and both must change
    // together.
    cell.setSelected(true);
    EXPECT_EQ(cell.iconPath(), "images/orders_fill.svg");
    EXPECT_TRUE(cell.label()->font().bold());
}

TEST(PosDashboardControlsTest, NetworkCardTellsTheState) {
    // Static, so the English texts are loaded once and kept for the rest of the run. The titles
    // compared below come from them.
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    struct Case {
        bool connected;
        const char* icon;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {true, "images/ic_checkbox_checked.svg", "You're Back Online", "Online. Synchronizing date…"},
        {false, "images/warning_circle.svg", "You're Offline", "Offline. Will auto-sync when reconnected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        int closes = 0;
        NetworkListenerWidget card(c.connected, [&] { ++closes; });
        EXPECT_EQ(card.iconPath(), c.icon);
        // The expected strings are UTF-8 and one of them holds a real ellipsis character, so they
        // are decoded explicitly.
        EXPECT_EQ(card.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(card.text(), QString::fromUtf8(c.text));
        card.closeButton()->tap();
        EXPECT_EQ(closes, 1);
    }
}

TEST(PosDashboardControlsTest, AddToCartFlightAtItsMidpointAndItsEnd) {
    const QRectF start(100, 500, 80, 80);
    const QRectF end(900, 100, 40, 40);
    const auto mid = AddToCartAnimation::frameAt(start, end, 0.5);
    // The height of a straight flight: 500 + (100 - 500) * 0.5 = 300. The real path is 100 higher
    // at this point, at 200, and the lift is gone again at the end.
    const qreal straightTop = start.top() + (end.top() - start.top()) * 0.5;
    EXPECT_DOUBLE_EQ(mid.rect.top(), straightTop - 100);
    // The left edge heads for 920, which is 900 + 20, not for the left edge of the target: halfway
    // it is at 510.
    EXPECT_DOUBLE_EQ(mid.rect.left(), 100 + (920 - 100) * 0.5);
    // The picture shrinks evenly from full size to 0.3 of it, 24 of 80, so halfway the factor is
    // 0.65 and the side 52. The radius grows evenly too, 20 here and 40 at the end.
    EXPECT_DOUBLE_EQ(mid.rect.width(), 80 * 0.65);
    EXPECT_DOUBLE_EQ(mid.rect.height(), 80 * 0.65);
    EXPECT_DOUBLE_EQ(mid.radius, 20);
    const auto last = AddToCartAnimation::frameAt(start, end, 1.0);
    EXPECT_DOUBLE_EQ(last.rect.left(), 920);
    EXPECT_DOUBLE_EQ(last.rect.top(), 100);
    EXPECT_DOUBLE_EQ(last.rect.width(), 24);
    EXPECT_DOUBLE_EQ(last.radius, 40);

    QWidget overlay;
    overlay.resize(1200, 800);
    int done = 0;
    QPixmap picture(80, 80);
    picture.fill(Qt::red);
    // Runs on the real clock, unlike frameAt above. The overlay is the parent and owns the flight.
    auto* flight = new AddToCartAnimation(
        start, end, picture, [&] { ++done; }, &overlay);
    EXPECT_EQ(flight->controller()->duration(), 500);
    EXPECT_EQ(flight->controller()->easingCurve().type(), QEasingCurve::InQuad);
    ASSERT_TRUE(spinUntil([&] { return done == 1; }));
    // Read after the done callback, so the widget must still exist then, resting on its last
    // frame.
    EXPECT_EQ(flight->geometry(), last.rect.toAlignedRect());
}

TEST(PosDashboardControlsTest, FlowingBorderViewTurnsOnceEveryTwoSeconds) {
    auto* child = new QLabel(QStringLiteral("Nembi Assistant"));
    FlowingBorderView view(child);
    view.resize(200, 40);
    view.show();
    EXPECT_EQ(view.child(), child);
    EXPECT_EQ(view.border()->animation()->duration(), 2000);
    // -1 makes a Qt animation repeat until it is stopped.
    EXPECT_EQ(view.border()->animation()->loopCount(), -1);
    EXPECT_EQ(view.border()->geometry(), view.rect());
    const qreal first = view.border()->angle();
    // Waits for any change of angle, not for a certain value, so a slow machine does not matter.
    EXPECT_TRUE(spinUntil([&] { return view.border()->angle() != first; }));
}

TEST(PosDashboardControlsTest, HotKeyHandlesRegisterOnceAndUnregisterOnce) {
    QWidget window;
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    // Qt lets a shortcut fire only while its window is active, so the key clicks below need this.
    QApplication::setActiveWindow(&window);
    HotKeyService keys(&window);
    int plus = 0;
    // One handle stands for both key sequences, each with a QShortcut of its own.
    const auto handle = keys.registerKey(
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)}, [&] { ++plus; });
    ASSERT_TRUE(handle);
    EXPECT_EQ(window.findChildren<QShortcut*>().size(), 2);
    // the key is taken: no handle
    EXPECT_FALSE(keys.registerKey({QKeySequence(Qt::CTRL | Qt::Key_Plus)}, [] {}));
    QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    // One call for each of the two keys; the refused registration above has not disturbed them.
    EXPECT_EQ(plus, 2);
    QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(plus, 2);  // another modifier is another key

    keys.unregister(*handle);
    // Repeating it with a spent handle must do nothing.
    keys.unregister(*handle);
    EXPECT_FALSE(keys.isRegistered(*handle));
    // No event loop runs in between, so the shortcuts have to be gone at once and not at some
    // later turn.
    EXPECT_EQ(window.findChildren<QShortcut*>().size(), 0);
    QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(plus, 2);
    // The sequence is free again, so registering it succeeds where a taken one was refused.
    EXPECT_TRUE(keys.registerKey({QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [] {}));
}

}  // namespace
}  // namespace pos_module
