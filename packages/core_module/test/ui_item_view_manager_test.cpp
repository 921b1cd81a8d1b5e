/*
 * Tests the card that shows the last scanned item: how views slide and fade, when a picture flies
 * to the cart, and when the timeout fires. The fixture's makeCard builds an ItemViewManager with
 * counting callbacks and a hand-driven timer, so no test waits for real time. Tests change the
 * item with setItem, move the slides with setCurrentTime, and call nextFrame to run flights, which
 * are queued and not started at once. Expected slide positions come from a separate calculation of
 * the easing curve.
 */
#include "core_module/src/ui/animation/fly_animation_manager.h"
#include "core_module/src/ui/animation/item_view_manager.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLabel>
#include <QVariantAnimation>

#include <cmath>
#include <memory>

using namespace core_module;

namespace {

// Two items are the same line when their goods match, whatever the quantity, so a raised quantity
// counts as an update and not as a new item.
struct Line : ScannedItem {
    Line(int goods, QString nums) : goods(goods), nums(std::move(nums)) {}
    bool sameLine(const ScannedItem& other) const override {
        // The cast gives null for another kind of ScannedItem, which then counts as a different
        // line.
        const auto* line = dynamic_cast<const Line*>(&other);
        return line && line->goods == goods;
    }
    QString quantity() const override { return nums; }
    int goods;
    QString nums;
};

std::shared_ptr<const ScannedItem> line(int goods, const char* nums = "1") {
    return std::make_shared<Line>(goods, nums);
}

// What the card did with the injected timer; shared so that it outlives the card.
struct TimerLog {
    int started = 0;
    int delay = 0;
    bool cancelled = false;
    // Holds the card's timeout action until a test calls it; empty before the card asks for a
    // timer and after that timer is destroyed.
    std::function<void()> fire;
};

// The timeout timer the card asked for; cancelled when the card drops it.
class ManualTimer final : public OneShotTimer {
public:
    explicit ManualTimer(std::shared_ptr<TimerLog> log) : log_(std::move(log)) {}
    ~ManualTimer() override {
        log_->cancelled = true;
        // Dropping the action too lets a test see that nothing is left to fire.
        log_->fire = nullptr;
    }

private:
    std::shared_ptr<TimerLog> log_;
};

// Qt evaluates the spline approximately: within a thousandth of the exact curve.
constexpr qreal kOffsetTolerance = 80 * 1e-3;

// y of the cubic Bézier (0.42, 0, 1, 1) at x, solved on its own.
qreal easeInAt(qreal x) {
    // One coordinate of a cubic curve from 0 to 1, with p1 and p2 as the two inner control values.
    const auto bezier = [](qreal t, qreal p1, qreal p2) {
        return 3 * (1 - t) * (1 - t) * t * p1 + 3 * (1 - t) * t * t * p2 + t * t * t;
    };
    // Finds the t whose x is the one asked for by halving the range, which works because x grows
    // with t. Sixty halvings go below the precision of a double. For x = 0.5, t is about 0.374 and
    // y about 0.315.
    qreal lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const qreal mid = (lo + hi) / 2;
        (bezier(mid, 0.42, 1) < x ? lo : hi) = mid;
    }
    return bezier((lo + hi) / 2, 0, 1);
}

// The window owns the card, and as the first data member it is destroyed last. The timer log is
// shared because the card's timer still writes to it then, after the fixture has let go of its own
// pointer.
class ItemViewManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(800, 600);
        cart = new QLabel("cart", &window);
        cart->setGeometry(700, 20, 40, 40);
        window.show();
    }

    ItemViewManager* makeCard(std::shared_ptr<const ScannedItem> item) {
        ItemViewManager::Callbacks callbacks;
        callbacks.onTimeout = [this] { ++timeouts; };
        // Reads card when the flight starts, not when the callback is made. It is still null while
        // the constructor runs, so a flight begun there would have no starting widget.
        callbacks.playAddToCartAnimation = [this](FlyAnimationManager& flights) -> std::optional<int> {
            ++flightsStarted;
            return flights.fly(card, QPixmap(40, 40), card, cart);
        };
        // Takes the parent it is handed and not card, which is not yet set during construction.
        callbacks.createView = [this](const ScannedItem& item, QWidget* parent) {
            ++viewsMade;
            auto* view = new QLabel(item.quantity(), parent);
            view->setAccessibleName("scanned item");
            return view;
        };
        // Records the request instead of starting a clock. The log pointer is copied into the
        // lambda, so each timer made here reports to the same log.
        const auto timers = [log = timer](std::chrono::milliseconds timeout, std::function<void()> fire) {
            ++log->started;
            log->delay = static_cast<int>(timeout.count());
            log->fire = std::move(fire);
            return std::make_unique<ManualTimer>(log);
        };
        card = new ItemViewManager(std::move(item), callbacks, timers, &window);
        card->setGeometry(0, 0, 800, ItemViewManager::kHeight);
        card->show();
        return card;
    }
    // the zero-delay flight runs after the card is on screen
    // One frame: what the manager queued for after this one has run.
    static void nextFrame() { pavu_test::drainPostedEvents(); }
    // Searches all descendants of the window, so a flying picture is counted wherever it hangs
    // below it.
    int flightsOnScreen() const {
        return static_cast<int>(window.findChildren<detail::FlyingPicture*>().size());
    }

    QWidget window;
    QLabel* cart = nullptr;
    ItemViewManager* card = nullptr;
    std::shared_ptr<TimerLog> timer = std::make_shared<TimerLog>();
    int timeouts = 0;
    int flightsStarted = 0;
    int viewsMade = 0;
};

TEST_F(ItemViewManagerTest, TheFirstItemSlidesDownFadingInAndFlies) {
    makeCard(line(1));
    // The flight is queued behind the current work, so none has started until the posted events
    // are drained.
    EXPECT_EQ(flightsStarted, 0);
    nextFrame();
    EXPECT_EQ(flightsStarted, 1);
    EXPECT_EQ(flightsOnScreen(), 1);
    EXPECT_EQ(card->slideIn()->easingCurve().type(), QEasingCurve::BezierSpline);

    struct Case {
        int ms;
        qreal t;
    };
    // Start, middle and end of the slide: the offset goes from -80 through about -54.8 to 0, while
    // the opacity goes from 0 through 0.315 to 1.
    for (const Case c : {Case{0, 0}, Case{75, easeInAt(0.5)}, Case{150, 1}}) {
        SCOPED_TRACE(c.ms);
        // Sets the slide to a fixed time, and the values are read before any event can move it on.
        card->slideIn()->setCurrentTime(c.ms);
        EXPECT_NEAR(card->inOffset(), -80 * (1 - c.t), kOffsetTolerance);
        EXPECT_NEAR(card->inOpacity(), c.t, 1e-3);
    }
    EXPECT_NEAR(easeInAt(0.5), 0.3153, 1e-3);  // ease-in: slow at first
    EXPECT_EQ(card->slideIn()->duration(), 150);
    EXPECT_FALSE(card->previousItem());
}

TEST_F(ItemViewManagerTest, ADifferentItemSlidesInWhileThePreviousSlidesOutThenIsForgotten) {
    makeCard(line(1));
    nextFrame();
    // Ends the first slide, so that the checks below see just the change from item 1 to item 2.
    card->slideIn()->setCurrentTime(150);
    const auto first = card->item();
    card->setItem(line(2));
    // Compares pointers: the card must keep the very object it showed before.
    EXPECT_EQ(card->previousItem(), first);
    EXPECT_EQ(viewsMade, 2);
    for (int ms : {0, 75}) {
        SCOPED_TRACE(ms);
        // Both slides are set to the same moment. At 75 ms the new view is at about -54.8, while
        // the old one has moved up to about -25.2 with an opacity of 0.685.
        card->slideIn()->setCurrentTime(ms);
        card->slideOut()->setCurrentTime(ms);
        const qreal t = ms == 0 ? 0 : easeInAt(0.5);
        EXPECT_NEAR(card->inOffset(), -80 * (1 - t), kOffsetTolerance);
        EXPECT_NEAR(card->outOffset(), -80 * t, kOffsetTolerance);
        EXPECT_NEAR(card->outOpacity(), 1 - t, 1e-3);
    }
    const auto views = card->findChildren<QLabel*>();
    EXPECT_EQ(views.size(), 2);
    // The end of the slide out must drop the old item and remove its view at once; no events run
    // before the views are counted again.
    card->slideOut()->setCurrentTime(150);
    EXPECT_FALSE(card->previousItem());
    EXPECT_EQ(card->findChildren<QLabel*>().size(), 1);
    // The flight for item 2 has been waiting since setItem and starts here, which makes two in
    // all.
    nextFrame();
    EXPECT_EQ(flightsStarted, 2);
}

TEST_F(ItemViewManagerTest, TheSameLineWithAHigherQuantityOnlyFlies) {
    makeCard(line(1, "1"));
    nextFrame();
    card->slideIn()->setCurrentTime(150);
    // Same goods, but the quantity goes from 1 to 2: one more flight, with the existing view kept
    // and no previous item.
    card->setItem(line(1, "2"));
    nextFrame();
    EXPECT_EQ(flightsStarted, 2);
    EXPECT_FALSE(card->previousItem());
    EXPECT_EQ(card->slideIn()->currentTime(), 150);  // no new slide
    EXPECT_EQ(viewsMade, 1);

    // This is a new object with equal content, so the card has to compare goods and quantity, not
    // pointers.
    card->setItem(line(1, "2"));  // nothing changed: nothing happens
    nextFrame();
    EXPECT_EQ(flightsStarted, 2);
}

TEST_F(ItemViewManagerTest, AResizeWithNoSlideRunningStretchesTheViews) {
    makeCard(line(1));
    card->slideIn()->setCurrentTime(150);  // the slide is over: nothing else places the views
    // The card goes from 800 to 500 wide, and the view must follow without a slide step to place
    // it.
    card->resize(500, ItemViewManager::kHeight);
    const auto views = card->findChildren<QLabel*>();
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views.front()->geometry(), QRect(0, 0, 500, ItemViewManager::kHeight));
}

TEST_F(ItemViewManagerTest, OneTimeoutThreeSecondsAfterTheCardAppeared) {
    makeCard(line(1));
    EXPECT_EQ(timer->started, 1);
    EXPECT_EQ(timer->delay, 3000);
    // A new line, a new quantity and another new line: none of them may ask for a second timer, or
    // the card would stay longer with each scan.
    card->setItem(line(2));
    card->setItem(line(2, "5"));
    card->setItem(line(3));
    EXPECT_EQ(timer->started, 1);  // later items do not restart it
    ASSERT_TRUE(timer->fire);
    // Plays the part of the elapsed three seconds, while the card is still alive.
    timer->fire();
    EXPECT_EQ(timeouts, 1);
}

TEST_F(ItemViewManagerTest, DestroyingTheCardCancelsEverything) {
    makeCard(line(1));
    nextFrame();
    // Queues a second flight while the first picture is still on screen, so the deletion meets one
    // of each kind.
    card->setItem(line(2));
    EXPECT_EQ(flightsOnScreen(), 1);
    // Deleting a child widget also takes it out of its parent, so the window does not delete it
    // again.
    delete card;  // the second flight was scheduled, not started
    EXPECT_TRUE(timer->cancelled);
    EXPECT_FALSE(timer->fire);
    EXPECT_EQ(flightsOnScreen(), 0);
    // Gives the queued flight its chance to run; the count must stay at 1, as its card is gone.
    nextFrame();
    EXPECT_EQ(flightsStarted, 1);
    EXPECT_EQ(timeouts, 0);
}

}  // namespace
