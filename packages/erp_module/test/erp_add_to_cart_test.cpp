/*
 * Flies a goods picture to the cart and runs the scanned-item card that launches such flights,
 * with flight time and time-outs moved by hand. Flights are registered in
 * AddToCartAnimationManager's static state, so the fixture switches its manual clock on before a
 * test and clears it afterwards. Tests set the flight controller's time to move a picture and
 * advance ManualTimers to run the card's time-out. The card hears repeated scans through EventHub,
 * compares them with what its page shows, and reports its time-out to that page. Event delivery
 * and widget deletion can lag behind the call, so helpers spin or drain before checking.
 */
#include "erp_module/src/ui/add_to_cart_animation_manager.h"
#include "erp_module/src/ui/erp_item_view_manager.h"

#include "core_base/src/base/event_hub.h"
#include "tests/support/event_wait.h"
#include "zq_extensions_kit/src/manual_timers.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEasingCurve>
#include <QLabel>
#include <QVariantAnimation>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// One goods line of a scan page: the same goods is the same line whatever its quantity.
struct ErpCartLine : ErpScannedLine {
    ErpCartLine(int goods, QString nums) : goods(goods), nums(std::move(nums)) {}
    // The pointer form of dynamic_cast gives null for another kind of item, so that compares as
    // different instead of throwing. Goods 2 with quantity "1" and goods 2 with quantity "4" are
    // the same line.
    bool sameLine(const core_module::ScannedItem& other) const override {
        const auto* line = dynamic_cast<const ErpCartLine*>(&other);
        return line && line->goods == goods;
    }
    QString quantity() const override { return nums; }
    QString pictureUrl() const override { return {}; }
    int goods;
    QString nums;
};

std::shared_ptr<const ErpScannedLine> erpLine(int goods, const char* nums = "1") {
    return std::make_shared<ErpCartLine>(goods, nums);
}

// A scan page as the card sees it: its bloc's shown item and the time-outs it received.
class ErpStandInScanPage : public QWidget, public ErpScanItemPage {
public:
    using QWidget::QWidget;
    std::shared_ptr<const ErpScannedLine> scanItemShown() const override { return shown; }
    // Counted rather than flagged, so a test can tell a single time-out from a repeated one.
    void addScanItemTimeout() override { ++timeouts; }
    // A scan counts as a repeat when it matches this item, so a test sets it before it hands over
    // a new item or fires a scan.
    std::shared_ptr<const ErpScannedLine> shown;
    int timeouts = 0;
};

// The ease-in curve, the cubic Bézier (0.42, 0, 1, 1), at x; Qt solves it within a thousandth.
qreal erpEaseInAt(qreal x) {
    // The segment starts at (0, 0) by itself; the calls give only the two control points and the
    // end. At x = 0.5 the curve has reached about 0.315, well short of half.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return curve.valueForProgress(x);
}

// The goods label is 60 x 60 at (100, 300) and the cart 40 x 40 at (700, 20) in an 800 x 600
// window. The path formulas below repeat these numbers, so a change here must be made there too.
class ErpAddToCartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any flight starts, so that a flight stands at the time a test gives it.
        AddToCartAnimationManager::setManualClock(true);
        window.resize(800, 600);
        cart = new QLabel(QStringLiteral("cart"), &window);
        cart->setGeometry(700, 20, 40, 40);
        source = new QLabel(QStringLiteral("goods"), &window);
        source->setGeometry(100, 300, 60, 60);
        window.show();
    }
    void TearDown() override {
        // Flights go first, while the manual clock still holds them and the window they are drawn
        // in still exists.
        AddToCartAnimationManager::clear();
        AddToCartAnimationManager::setManualClock(false);
        // No event loop runs between tests, so widgets passed to deleteLater would stay until
        // these events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The search is recursive, so it finds flights inside the overlay. It also counts a flight
    // that has ended but is not deleted yet, which runningIds no longer lists.
    int flightsOnScreen() const { return int(window.findChildren<AddToCartParabola*>().size()); }
    bool landed() {
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return flightsOnScreen() == 0;
        });
    }
    // Wraps the DebounceTimer made by ManualTimers in the OneShotTimer type the card takes. The
    // wrapper owns the timer, so dropping the wrapper also drops the pending time-out. The factory
    // captures the fixture and must not outlive it.
    core_module::OneShotTimerFactory manualTimers() {
        return [this](std::chrono::milliseconds timeout, std::function<void()> fire) {
            struct Held : core_module::OneShotTimer {
                std::unique_ptr<zq_extensions_kit::DebounceTimer> timer;
            };
            auto held = std::make_unique<Held>();
            held->timer = timers.factory()(timeout, std::move(fire));
            return held;
        };
    }

    QWidget window;
    QLabel* cart = nullptr;
    QLabel* source = nullptr;
    zq_extensions_kit::ManualTimers timers;
};

// Sets one flight to four moments, compares each frame with the path worked out from the fixture's
// geometry, then lets it end.
TEST_F(ErpAddToCartTest, TheFlightFollowsTheArcShrinksAndRoundsOnTheEaseInCurve) {
    // The label has no parent; the flight takes it over. The QPointer turns null when the label is
    // destroyed, which the last check relies on.
    QPointer<QLabel> picture = new QLabel(QStringLiteral("picture"));
    const auto id = AddToCartAnimationManager::fly(source, picture, cart, source);
    ASSERT_TRUE(id);
    AddToCartParabola* flight = AddToCartAnimationManager::flight(*id);
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->parentWidget()->objectName(), QStringLiteral("AddToCartOverlay"));
    EXPECT_EQ(flight->parentWidget()->geometry(), window.rect());
    // The overlay covers the whole window, so without this attribute it would take the clicks
    // meant for the page beneath.
    EXPECT_TRUE(flight->parentWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(flight->child(), picture.data());
    EXPECT_EQ(flight->controller()->duration(), 500);

    struct Moment {
        int ms;
        qreal t;
    };
    // Of 500 ms, 125, 250 and 400 are 0.25, 0.5 and 0.8 of the way, before easing.
    for (const Moment m : {Moment{0, 0}, Moment{125, erpEaseInAt(0.25)}, Moment{250, erpEaseInAt(0.5)},
                           Moment{400, erpEaseInAt(0.8)}}) {
        SCOPED_TRACE(m.ms);
        flight->controller()->setCurrentTime(m.ms);
        // The places below are worked out from the controller's own value, not from m.t. An
        // allowed difference of 0.001 in t would already shift x by 0.63, far beyond their
        // tolerance of 1e-6.
        const qreal t = flight->controller()->currentValue().toReal();
        EXPECT_NEAR(t, m.t, 1e-3);
        // the end box is the cart's place with the picture's own size: its centre is 730
        const qreal x = 100 + (700 + 60 / 2.0 - 100) * t;
        // At t = 0.5 the straight line is at 160 and the arc lifts it by 400 * 0.25 = 100, so the
        // top is 60.
        const qreal y = 300 + (20 - 300) * t - 400 * t * (1 - t);
        // The side shrinks from 60 to 18 at the end; half-way it is 39.
        const qreal side = 60 * (1 - 0.7 * t);
        EXPECT_NEAR(flight->frame().rect.left(), x, 1e-6);
        EXPECT_NEAR(flight->frame().rect.top(), y, 1e-6);
        EXPECT_NEAR(flight->frame().rect.width(), side, 1e-6);
        EXPECT_NEAR(flight->frame().rect.height(), side, 1e-6);
        EXPECT_NEAR(flight->frame().radius, 40 * t, 1e-6);
        // A widget's geometry is whole pixels, so it is the smallest whole rectangle around the
        // exact frame.
        EXPECT_EQ(flight->geometry(), flight->frame().rect.toAlignedRect());
        EXPECT_EQ(picture->size(), flight->size());
        // A widget without a mask returns an empty region, so a mask must be set even at the
        // start, where the radius is 0.
        EXPECT_FALSE(flight->mask().isEmpty());
    }
    // half-way the arc is 100 above the straight line
    const auto middle = AddToCartParabola::frameAt(QRectF(100, 300, 60, 60), QRectF(700, 20, 60, 60), 0.5);
    // frameAt is given t itself, with no curve solved in between, hence the much tighter
    // tolerance.
    EXPECT_NEAR(middle.rect.top(), (300 + 20) / 2.0 - 100, 1e-9);
    EXPECT_NEAR(middle.radius, 20, 1e-9);

    flight->controller()->setCurrentTime(500);
    // The entry leaves the registry as soon as the time reaches the end, before the widget is
    // deleted.
    EXPECT_TRUE(AddToCartAnimationManager::runningIds().empty());
    EXPECT_TRUE(landed());
    EXPECT_FALSE(picture);
}

// A refused flight must leave nothing behind: no id, no widget on screen, no entry and no picture.
TEST_F(ErpAddToCartTest, ASourceOrTargetNotLaidOutStartsNothing) {
    auto* hidden = new QLabel(&window);
    hidden->setGeometry(10, 10, 30, 30);
    hidden->hide();
    auto* empty = new QWidget(&window);
    QWidget elsewhere;
    struct Case {
        const char* name;
        QWidget* source;
        QWidget* target;
    };
    for (const Case c :
         {Case{"no source", nullptr, cart}, Case{"a hidden source", hidden, cart},
          Case{"a hidden cart", source, hidden}, Case{"no cart", source, nullptr},
          Case{"a cart without size", source, empty}, Case{"a source elsewhere", &elsewhere, cart}}) {
        SCOPED_TRACE(c.name);
        QPointer<QLabel> picture = new QLabel;
        // The target comes before the source here, the other way round from the fields of Case.
        EXPECT_FALSE(AddToCartAnimationManager::fly(&window, picture, c.target, c.source));
        // No events are sent in between, so fly must have deleted the picture by the time it
        // returns without an id.
        EXPECT_FALSE(picture);
        EXPECT_EQ(flightsOnScreen(), 0);
        EXPECT_TRUE(AddToCartAnimationManager::runningIds().empty());
    }
}

// Ends two flights one after the other and follows the registry, the widgets and the shared
// overlay separately.
TEST_F(ErpAddToCartTest, TwoFlightsRunSideBySideEachRemovesOnlyItsOwnEntryAndTheIdleOverlayHides) {
    const auto first = AddToCartAnimationManager::fly(&window, new QLabel, cart, source);
    const auto second = AddToCartAnimationManager::fly(&window, new QLabel, cart, source);
    ASSERT_TRUE(first && second);
    // Ids count up by one with each flight started.
    EXPECT_EQ(*second, *first + 1);
    EXPECT_EQ(AddToCartAnimationManager::runningIds(), (std::vector<int>{*first, *second}));
    EXPECT_EQ(window.findChildren<QWidget*>(QStringLiteral("AddToCartOverlay")).size(), 1u);
    auto* overlay = window.findChild<QWidget*>(QStringLiteral("AddToCartOverlay"));
    EXPECT_TRUE(overlay->isVisible());
    AddToCartAnimationManager::flight(*first)->controller()->setCurrentTime(500);
    EXPECT_EQ(AddToCartAnimationManager::runningIds(), std::vector<int>{*second});
    // The ended flight's widget is deleted later than its entry, so the drop from two to one has
    // to be waited for.
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return flightsOnScreen() == 1;
    }));
    EXPECT_EQ(window.findChild<AddToCartParabola*>(), AddToCartAnimationManager::flight(*second));
    EXPECT_TRUE(overlay->isVisible());  // the second still flies
    AddToCartAnimationManager::flight(*second)->controller()->setCurrentTime(500);
    EXPECT_TRUE(landed());
    EXPECT_TRUE(AddToCartAnimationManager::runningIds().empty());
    // idle, the overlay leaves the window; the next flight brings it back over the page
    EXPECT_FALSE(overlay->isVisible());
    // The earlier overlay pointer is still good here: the overlay was hidden, not deleted, and the
    // count below stays at one.
    ASSERT_TRUE(AddToCartAnimationManager::fly(&window, new QLabel, cart, source));
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(window.findChildren<QWidget*>(QStringLiteral("AddToCartOverlay")).size(), 1u);
}

// Adds a page that fills the window, with a cart of its own at (740, 540), and builds the card as
// a child of that page.
class ErpScanItemCardTest : public ErpAddToCartTest {
protected:
    void SetUp() override {
        ErpAddToCartTest::SetUp();
        page = new ErpStandInScanPage(&window);
        page->setGeometry(window.rect());
        // The window is already visible, and Qt does not show children added after that by itself.
        // A hidden cart would start no flight, so pageCart needs its own show too.
        page->show();
        pageCart = new QLabel(QStringLiteral("cart"), page);
        pageCart->setGeometry(740, 540, 40, 40);
        pageCart->show();
    }
    void TearDown() override {
        // Comes before the base teardown and the end of the fixture, so the card and its timer are
        // gone while the ManualTimers still exist. After a test that deleted the page itself, the
        // pointer is null and this does nothing.
        delete page;
        ErpAddToCartTest::TearDown();
    }
    // Sets the page's shown item before building the card, and counts each view the card asks for
    // in viewsMade.
    ErpItemViewManager* makeCard(std::shared_ptr<const ErpScannedLine> item) {
        page->shown = item;
        ErpItemViewManager::Params params;
        params.item = std::move(item);
        params.cartTarget = pageCart;
        params.timers = manualTimers();
        params.createView = [this](const core_module::ScannedItem& shown, QWidget* parent) {
            ++viewsMade;
            auto* view = new QLabel(shown.quantity(), parent);
            view->setAccessibleName(QStringLiteral("scanned item"));
            return view;
        };
        card = new ErpItemViewManager(params, page);
        card->setGeometry(0, 0, 800, core_module::ItemViewManager::kHeight);
        card->show();
        return card;
    }
    // A repeated scan the page's bloc reports, once the card has heard it.
    void scanAgain(std::shared_ptr<const ErpScannedLine> item) {
        // Read before firing, so that this scan's own restart cannot already be in the number. The
        // item must match the shown one, or the wait fails.
        const int before = card->timeoutRestarts();
        core_module::EventHub::fire(SalesScanItemEvent{item});
        ASSERT_TRUE(spinUntil([&] { return card->timeoutRestarts() == before + 1; }));
    }

    QPointer<ErpStandInScanPage> page;
    // Belongs to the page and is a plain pointer, so it dangles once a test deletes the page.
    QLabel* pageCart = nullptr;
    QPointer<ErpItemViewManager> card;
    int viewsMade = 0;
};

// Scans at 0, 2000 and 4000 ms put the time-out at 7000: nothing at 6999, one at 7000, and still
// one at 17000.
TEST_F(ErpScanItemCardTest, RepeatedScansKeepTheCardUntilThreeSecondsAfterTheLastThenOneTimeout) {
    makeCard(erpLine(1));
    timers.advance(2000);
    scanAgain(erpLine(1, "2"));
    timers.advance(2000);
    scanAgain(erpLine(1, "3"));
    timers.advance(2999);
    EXPECT_EQ(page->timeouts, 0);
    timers.advance(1);
    EXPECT_EQ(page->timeouts, 1);
    timers.advance(10000);
    EXPECT_EQ(page->timeouts, 1);
}

TEST_F(ErpScanItemCardTest, AScanOfAnotherItemThanTheShownOneRestartsNothing) {
    makeCard(erpLine(1));
    timers.advance(2000);
    // An ignored scan leaves nothing to wait for, so a matching scan is fired behind it and
    // awaited instead.
    core_module::EventHub::fire(SalesScanItemEvent{erpLine(2)});
    scanAgain(erpLine(1));  // heard after the other one: that one was passed over
    EXPECT_EQ(card->timeoutRestarts(), 1);
    page->shown = erpLine(3);  // the bloc moved on: a late report of line 1 is passed over too
    core_module::EventHub::fire(SalesScanItemEvent{erpLine(1)});
    scanAgain(erpLine(3));
    EXPECT_EQ(card->timeoutRestarts(), 2);
    timers.advance(2999);
    EXPECT_EQ(page->timeouts, 0);
    timers.advance(1);
    EXPECT_EQ(page->timeouts, 1);
}

// Follows the card through its first item, a change to other goods and a higher quantity of the
// same goods.
TEST_F(ErpScanItemCardTest, ANewItemSlidesTheOldCardOutAndFliesItsPicture) {
    makeCard(erpLine(1));
    // the slide runs on the wall clock: held, the view stands where the flight read it
    card->card()->slideIn()->pause();
    // The card only posts its flight, so none runs until the events are drained.
    EXPECT_TRUE(AddToCartAnimationManager::runningIds().empty());
    // the card is laid out before the flight reads its place, however busy the machine
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    pavu_test::drainPostedEvents();
    ASSERT_EQ(AddToCartAnimationManager::runningIds().size(), 1u);
    const int firstId = AddToCartAnimationManager::runningIds().front();
    AddToCartParabola* first = AddToCartAnimationManager::flight(firstId);
    // The overlay starts at the window's origin, so the view's place in window coordinates is the
    // flight's starting place.
    EXPECT_EQ(first->frame().rect.topLeft(), QPointF(card->currentView()->mapTo(&window, QPoint(0, 0))));
    EXPECT_EQ(first->frame().rect.size(), QSizeF(card->currentView()->size()));
    // Ends the first flight, so that the list checked after the change holds only the new one.
    first->controller()->setCurrentTime(500);

    core_module::ItemViewManager* shared = card->card();
    // Brings the first card to rest before the item changes.
    shared->slideIn()->setCurrentTime(150);
    const auto old = shared->item();
    page->shown = erpLine(2);
    card->setItem(erpLine(2));
    EXPECT_EQ(shared->previousItem(), old);
    EXPECT_EQ(viewsMade, 2);
    shared->slideIn()->setCurrentTime(75);
    shared->slideOut()->setCurrentTime(75);
    // Half of 150 ms gives about 0.315 on the curve: the old card is at about -25, the new one at
    // about -55, and the old one's opacity is about 0.685. A curve error of 0.001 moves an offset
    // by 0.08, within the 0.1 allowed.
    EXPECT_NEAR(shared->outOffset(), -80 * erpEaseInAt(0.5), 0.1);
    EXPECT_NEAR(shared->inOffset(), -80 * (1 - erpEaseInAt(0.5)), 0.1);
    EXPECT_NEAR(shared->outOpacity(), 1 - erpEaseInAt(0.5), 1e-3);
    pavu_test::drainPostedEvents();
    const auto running = AddToCartAnimationManager::runningIds();
    ASSERT_EQ(running.size(), 1u);
    // Ids go on rising after the registry has been empty; an old one is not given out again.
    EXPECT_GT(running.front(), firstId);
    shared->slideOut()->setCurrentTime(150);
    EXPECT_FALSE(shared->previousItem());

    // the same goods with a higher quantity only flies
    page->shown = erpLine(2, "4");
    // Same goods, so the view is kept and viewsMade stays at 2. The second flight has not ended,
    // so two now run.
    card->setItem(erpLine(2, "4"));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(AddToCartAnimationManager::runningIds().size(), 2u);
    EXPECT_EQ(viewsMade, 2);
}

// Deletes the page with a flight half-way and a time-out pending.
TEST_F(ErpScanItemCardTest, LeavingThePageMidFlightRemovesThePictureAtOnce) {
    makeCard(erpLine(1));
    pavu_test::drainPostedEvents();
    ASSERT_EQ(flightsOnScreen(), 1);
    AddToCartAnimationManager::flight(AddToCartAnimationManager::runningIds().front())
        ->controller()
        ->setCurrentTime(250);
    delete page;
    // Checked without sending deferred deletes, so the picture must be gone when the page's
    // destructor returns.
    EXPECT_EQ(flightsOnScreen(), 0);
    EXPECT_TRUE(AddToCartAnimationManager::runningIds().empty());
    EXPECT_EQ(timers.pending(), 0u);  // the time-out went with the card
    core_module::EventHub::fire(SalesScanItemEvent{erpLine(1)});
    pavu_test::drainUntilQuiet();  // a late report finds no card
}

}  // namespace
}  // namespace erp_module::test
