/*
 * Tests a pattern lock and an anchored popup, first by their geometry as plain numbers and then
 * through real input. Lock gestures are fed in as points, once also as mouse events, and every
 * finished gesture's dots are collected in a list. Popup placement is worked out for a window of
 * 400 by 600 without showing anything. The widget tests then open a popup in a window of that size
 * and follow it through its closing animation, which needs the event loop to turn before the panel
 * is gone.
 */
#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/pattern_lock/pattern_lock.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/popup/popup_layout_delegate.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace core_module;

namespace {

// Compares each coordinate apart, with room for rounding, so a failure tells which of the two is
// off.
void expectPoint(const QPointF& actual, const QPointF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

struct PatternRun {
    std::unique_ptr<PatternLock> lock;
    std::vector<QList<int>> reports;
};

// The callback keeps the address of the run, so the run lives on the heap and stays in place when
// its pointer is returned.
std::unique_ptr<PatternRun> patternOfSize(int w, int h) {
    auto run = std::make_unique<PatternRun>();
    run->lock = std::make_unique<PatternLock>(PatternLock::Params{
        .onInputComplete = [r = run.get()](QList<int> dots) { r->reports.push_back(dots); }});
    run->lock->resize(w, h);
    return run;
}

TEST(PatternLockGeometry, DotsSitInTheCentredSquare) {
    struct Case {
        int w, h, dot;
        QPointF centre;
    };
    // Dots are numbered row by row from the top left, so 4 is the middle one and 8 the bottom
    // right. In a square of 300 they are 93.75 apart, starting at 56.25. At 400 wide the square
    // moves 50 to the right: 50 + 56.25 = 106.25.
    const Case cases[] = {
        {300, 300, 0, {56.25, 56.25}},   {300, 300, 4, {150, 150}},
        {300, 300, 8, {243.75, 243.75}}, {400, 300, 0, {106.25, 56.25}},  // square starts 50 from the left
        {300, 400, 0, {56.25, 106.25}},                                   // and 50 from the top when taller
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " dot " << c.dot);
        const auto run = patternOfSize(c.w, c.h);
        expectPoint(run->lock->dotCenter(c.dot, QSizeF(c.w, c.h)), c.centre);
    }
    const auto run = patternOfSize(300, 300);
    // The flag chooses the wider reach of the first dot. Both radii are below half the spacing of
    // 93.75, so the circles of two dots do not overlap and a point can catch one dot at most.
    EXPECT_DOUBLE_EQ(run->lock->hitRadius({300, 300}, true), 37.5);
    EXPECT_DOUBLE_EQ(run->lock->hitRadius({300, 300}, false), 31.25);
}

TEST(PatternLockGesture, ReportsEachDotOnceInOrderThenClears) {
    struct Case {
        const char* name;
        QList<QPointF> path;
        QList<int> expected;
    };
    // Passing over dot 0 again adds nothing, as it is already used. In the last case the second
    // point is x = 186, which is 36 from dot 1 at 150: near enough for a first dot, too far for a
    // later one.
    const Case cases[] = {
        {"straight across the top row", {{56, 56}, {100, 56}, {150, 56}, {200, 56}, {243, 56}}, {0, 1, 2}},
        {"zig-zag back over 0", {{56, 56}, {150, 56}, {56, 56}, {56, 150}}, {0, 1, 3}},
        {"starting between dots", {{100, 100}, {150, 150}}, {4}},
        // the first dot is caught within 37.5, later ones only within 31.25
        {"first dot from 36 away", {{56.25 + 36, 56.25}, {56.25 + 36 + 93.75, 56.25}}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = patternOfSize(300, 300);
        // A gesture needs no call to begin it; the first point after the last end starts a new
        // one.
        for (const auto& point : c.path) run->lock->dragUpdate(point);
        run->lock->dragEnd();
        ASSERT_EQ(run->reports.size(), 1u);
        EXPECT_EQ(run->reports[0], c.expected);
        // The lock is empty again for the next gesture, while the report keeps its dots.
        EXPECT_TRUE(run->lock->used().isEmpty());
        EXPECT_FALSE(run->lock->currentPoint().has_value());
    }
}

TEST(PatternLockGesture, AGestureThatTouchesNoDotReportsNothing) {
    const auto run = patternOfSize(300, 300);
    // Both points are about 62 from the nearest dot, well outside 37.5. The owner then gets no
    // report at all, not an empty list.
    run->lock->dragUpdate({100, 100});
    run->lock->dragUpdate({200, 100});
    run->lock->dragEnd();
    EXPECT_TRUE(run->reports.empty());
    EXPECT_TRUE(run->lock->used().isEmpty());
}

TEST(PatternLockGesture, TheOwnersListIsNotTouchedByTheNextGesture) {
    const auto run = patternOfSize(300, 300);
    run->lock->dragUpdate({56, 56});
    run->lock->dragEnd();
    run->lock->dragUpdate({150, 150});
    run->lock->dragEnd();
    ASSERT_EQ(run->reports.size(), 2u);
    // The first report must still read 0 after a second gesture has cleared and refilled the
    // lock's own list.
    EXPECT_EQ(run->reports[0], QList<int>{0});
    EXPECT_EQ(run->reports[1], QList<int>{4});
}

TEST(PatternLockGesture, MouseDragDrawsThePattern) {
    const auto run = patternOfSize(300, 300);
    run->lock->show();
    QTest::mousePress(run->lock.get(), Qt::LeftButton, {}, {56, 56});
    for (const QPoint p : {QPoint(56, 56), QPoint(150, 56), QPoint(150, 150)}) {
        // Built by hand so that the move carries the left button as held down. sendEvent delivers
        // it before returning, so the dots can be read right after the loop.
        QMouseEvent move(QEvent::MouseMove, p, run->lock->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(run->lock.get(), &move);
    }
    // Read before the release, since the end of the gesture clears the dots.
    EXPECT_EQ(run->lock->used(), (QList<int>{0, 1, 4}));
    QTest::mouseRelease(run->lock.get(), Qt::LeftButton, {}, {150, 150});
    ASSERT_EQ(run->reports.size(), 1u);
    EXPECT_EQ(run->reports[0], (QList<int>{0, 1, 4}));
}

// Window 400 x 600: the safe rectangle is (10, 10) to (390, 590).
TEST(PopupPlacement, AboveOrBelowTheAnchorAndClampedToTheWindow) {
    const QRectF safe = PopupLayoutDelegate::safeRect({400, 600}, {}, 0);
    EXPECT_EQ(safe, QRectF(10, 10, 380, 580));
    using P = PopupVerticalPlacement;
    struct Case {
        const char* name;
        QRectF anchor;
        QSizeF panel;
        bool alignCenter;
        P placement;
        QPointF at;
        qreal maxHeight;
    };
    // In the first row the anchor's middle is 140, so a panel 120 wide starts at 140 - 60 = 80,
    // and the room below is 590 - 140 = 450. In the second the room below is 590 - 440 = 150, too
    // little for 300, while above there is 400 - 10 = 390, so the panel goes up to 400 - 300 =
    // 100. With 270 on both sides, above wins.
    const Case cases[] = {
        {"fits below: below", {100, 100, 80, 40}, {120, 200}, true, P::automatic, {80, 140}, 450},
        {"too tall below, more room above: above",
         {100, 400, 80, 40},
         {120, 300},
         true,
         P::automatic,
         {80, 100},
         390},
        {"too tall below, less room above: below, cut short",
         {100, 200, 80, 40},
         {120, 350},
         true,
         P::automatic,
         {80, 240},
         350},
        {"equal rooms: above", {100, 280, 80, 40}, {120, 290}, true, P::automatic, {80, 10}, 270},
        {"wide panel moved left to end 10 inside",
         {300, 100, 80, 40},
         {200, 100},
         true,
         P::automatic,
         {190, 140},
         450},
        {"left-aligned to the anchor", {100, 100, 80, 40}, {120, 100}, false, P::automatic, {100, 140}, 450},
        {"left-aligned near the right edge",
         {350, 100, 30, 40},
         {120, 100},
         false,
         P::automatic,
         {270, 140},
         450},
        {"centred near the left edge", {0, 100, 20, 40}, {120, 100}, true, P::automatic, {10, 140}, 450},
        {"always above", {100, 300, 80, 40}, {120, 100}, true, P::above, {80, 200}, 290},
        {"always below", {100, 500, 80, 40}, {120, 100}, true, P::below, {80, 490}, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PopupLayoutDelegate d{
            .anchor = c.anchor, .safe = safe, .alignCenter = c.alignCenter, .verticalPlacement = c.placement};
        // The position is worked out from the panel's full size, not the size cut to maxHeight. In
        // the last case a panel of 100 below an anchor ending at 540 is pulled up to 590 - 100 =
        // 490, though only 50 is free.
        expectPoint(d.position(c.panel), c.at);
        EXPECT_DOUBLE_EQ(d.maxHeight(), c.maxHeight);
    }
}

TEST(PopupPlacement, TheKeyboardShrinksTheRoomBelow) {
    const QRectF safe = PopupLayoutDelegate::safeRect({400, 600}, {}, 200);
    const PopupLayoutDelegate d{.anchor = {100, 100, 80, 40}, .safe = safe};
    // The safe rectangle now ends at 600 - 200 - 10 = 390, and the anchor ends at 140, which
    // leaves 250.
    EXPECT_DOUBLE_EQ(d.roomBelow(), 250);
}

// A window with one popup around a label. The content builder captures this object, so it must
// stay where it was made, as a local of the test.
struct PopupWindow {
    QWidget window;
    CustomPopup* popup = nullptr;
    QLabel* anchor = nullptr;
    int built = 0;
    CustomPopup::Close close;

    explicit PopupWindow(CustomPopup::Params params) {
        window.resize(400, 600);
        anchor = new QLabel("More", &window);
        anchor->setFixedSize(80, 40);
        // Replaces a builder passed in the parameters. It counts the openings that build content
        // and keeps the close function handed to the latest one.
        params.contentBuilder = [this](CustomPopup::Close c) {
            ++built;
            close = c;
            auto* content = new QLabel("Menu");
            content->setFixedSize(120, 200);
            return content;
        };
        popup = new CustomPopup(anchor, std::move(params), &window);
        // The same anchor rectangle as in the first placement case, so the expected panel position
        // can be taken from there.
        popup->setGeometry(100, 100, 80, 40);
        window.show();
    }
};

TEST(CustomPopupWidget, ATapOnTheAnchorOpensThePanelBelowItAndTheBarrierClosesIt) {
    int before = 0;
    PopupWindow w({.onBeforePopup = [&] { ++before; }});
    QTest::mouseClick(w.anchor, Qt::LeftButton);
    auto* state = w.popup->state();
    ASSERT_TRUE(state->isShowing());
    EXPECT_EQ(before, 1);
    EXPECT_EQ(w.built, 1);
    ASSERT_NE(state->panel(), nullptr);
    // Centred under the anchor: 100 + 40 - 60 = 80 from the left, and 100 + 40 = 140 from the top.
    EXPECT_EQ(state->panel()->geometry(), QRect(80, 140, 120, 200));

    state->show();  // a second show while open does nothing
    EXPECT_EQ(before, 1);

    // This corner lies outside the panel, so the click meets the barrier.
    QTest::mouseClick(state->overlay(), Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(state->isShowing());  // still running its closing animation
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state->isShowing(); }));
    EXPECT_EQ(state->overlay(), nullptr);
}

// A reader presses the barrier as a tap beside the panel: one button "Dismiss" over the window,
// under the panel, whose press closes the popup.
TEST(CustomPopupWidget, TheBarrierIsPressedThroughTheAccessibilityInterfaceAsDismiss) {
    // Installed before the popup opens, so that its controls can be asked for their accessibility
    // interface.
    installAccessibleControls();
    PopupWindow w({});
    w.popup->state()->show();
    auto* state = w.popup->state();
    ASSERT_NE(state->overlay(), nullptr);
    QAccessibleInterface* barrier = nullptr;
    // The barrier is looked for among the overlay's direct children, which keeps the panel's own
    // content out of the search.
    for (auto* child : state->overlay()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->accessibleName() == "Dismiss") barrier = QAccessible::queryAccessibleInterface(child);
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->role(), QAccessible::Button);
    // Accessibility rectangles are in screen coordinates, so the window's corner is mapped before
    // comparing.
    EXPECT_EQ(barrier->rect(), QRect(w.window.mapToGlobal(QPoint()), w.window.size()));
    EXPECT_EQ(state->overlay()->childAt(5, 5), barrier->object());  // what a tap beside the panel meets
    // Presses through the action interface, the way assistive technology does, without a mouse
    // event.
    barrier->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state->isShowing(); }));
}

TEST(CustomPopupWidget, TheCloseFunctionCompletesOnceThePanelIsGone) {
    PopupWindow w({});
    w.popup->state()->show();
    // Showing the popup ran the content builder, which stored the close function used below.
    ASSERT_TRUE(w.close);
    pavu_test::await(w.close());
    EXPECT_FALSE(w.popup->state()->isShowing());
    pavu_test::await(w.popup->state()->hide());  // a hide while closed does nothing
}

// The popup may go while its panel fades out (its page closed), or as the fade ends and before the
// next turn: whoever closed it still hears the end.
TEST(CustomPopupWidget, APopupDeletedWhileItClosesStillEndsTheClose) {
    struct Case {
        const char* name;
        bool asTheFadeEnds;
    };
    const Case cases[] = {{"deleted while the panel fades out", false},
                          {"deleted as the fade ends, before the next turn", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupWindow w({});
        w.popup->state()->show();
        // Turns null by itself when the popup is deleted, so the queued delete cannot hit a dead
        // object and the end of the test can ask whether it is gone.
        QPointer<CustomPopup> popup = w.popup;
        // queued ahead of the close's own wait, so the delete comes first
        if (c.asTheFadeEnds)
            QObject::connect(
                w.popup->state()->animation(), &QAbstractAnimation::finished, &w.window,
                [popup] { delete popup.data(); }, Qt::QueuedConnection);
        auto closing = w.close();
        // The close must still be waiting for the fade here. Were it already done, deleting the
        // popup would prove nothing.
        ASSERT_FALSE(closing.isReady());
        if (!c.asTheFadeEnds) delete popup.data();
        // Turns the event loop, so that the fade or the queued delete can run, until the close has
        // ended.
        EXPECT_TRUE(pavu_test::spinUntil([&] { return closing.isReady(); }));
        EXPECT_TRUE(popup.isNull());
    }
}

// Neither a click nor a direct call to show() opens it, and the content is not even built.
TEST(CustomPopupWidget, ADisabledPopupNeverOpens) {
    PopupWindow w({.enabled = false});
    QTest::mouseClick(w.anchor, Qt::LeftButton);
    w.popup->state()->show();
    EXPECT_FALSE(w.popup->state()->isShowing());
    EXPECT_EQ(w.built, 0);
}

}  // namespace
