/*
 * Checks the expansion controller alone and then the tile that follows it. The controller holds
 * the open or closed state and emits changed; the tile answers by rebuilding its header and
 * running its animation forward or backward, and the animation's eased progress sets the height of
 * the body. TileRun builds the tiles and records what the header builder was given, so it has to
 * outlive the tile it made. The tests set the animation's time directly instead of waiting for the
 * clock. The controllers belong to the tests and not to the tiles.
 */
#include "pos_module/src/ui/custom_expansion_tile.h"
#include "pos_module/src/ui/expansion_controller.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

using namespace pos_module;

namespace {

TEST(ExpansionController, NotifiesOnlyOnARealChange) {
    struct Case {
        // One row per method and starting state; act is a member pointer, so the same loop body
        // serves expand, collapse and toggle.
        const char* name;
        bool startExpanded;
        void (ExpansionController::*act)();
        bool expanded;
        int notifications;
    };
    const Case cases[] = {
        {"expand when collapsed", false, &ExpansionController::expand, true, 1},
        {"expand when expanded", true, &ExpansionController::expand, true, 0},
        {"collapse when expanded", true, &ExpansionController::collapse, false, 1},
        {"collapse when collapsed", false, &ExpansionController::collapse, false, 0},
        {"toggle when collapsed", false, &ExpansionController::toggle, true, 1},
        {"toggle when expanded", true, &ExpansionController::toggle, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpansionController controller;
        EXPECT_FALSE(controller.isExpanded());
        if (c.startExpanded) controller.expand();
        // Attached after the starting state is set, so the signal from that first expand is not
        // counted.
        QSignalSpy spy(&controller, &ExpansionController::changed);
        (controller.*c.act)();
        EXPECT_EQ(controller.isExpanded(), c.expanded);
        EXPECT_EQ(spy.count(), c.notifications);
    }
}

// A tile with a 100 px child, each header built recorded.
struct TileRun {
    // Gets one entry per header build, holding the state it was built for: its size counts the
    // builds and its last entry is the latest state.
    std::vector<bool> headers;
    // The animation handed to the builder, kept to compare with the tile's own.
    const QVariantAnimation* seenAnimation = nullptr;
    QWidget* child = nullptr;

    // The header builder captures this object, so it must stay alive and in place as long as the
    // tile. A second call replaces child and goes on appending to the same headers.
    std::unique_ptr<CustomExpansionTile> make(ExpansionController* controller) {
        child = new QWidget;
        child->setFixedHeight(100);
        return std::make_unique<CustomExpansionTile>(
            CustomExpansionTile::Params{.headerBuilder =
                                            [this](const QVariantAnimation& animation, bool isExpanded) {
                                                headers.push_back(isExpanded);
                                                seenAnimation = &animation;
                                                auto* label = new QLabel(isExpanded ? "Collapse" : "Expand");
                                                label->setFixedHeight(30);
                                                return label;
                                            },
                                        .children = {child},
                                        .controller = controller});
    }
};

// A hidden widget can keep its old geometry, so a body that is not visible counts as 0 whatever
// its height() says.
int bodyHeight(CustomExpansionTile& tile) {
    return tile.body()->isVisible() ? tile.body()->height() : 0;
}

TEST(CustomExpansionTile, AnExpandedControllerShowsItOpenAtTheFirstPaint) {
    ExpansionController controller;
    controller.expand();
    TileRun run;
    auto tile = run.make(&controller);
    // The tile starts at its end position without running there, so the first paint already has
    // the full height.
    EXPECT_EQ(tile->progress(), 1.0);
    EXPECT_NE(tile->animation()->state(), QAbstractAnimation::Running);
    // The size hint should cover the 30 px header and the 100 px child; a smaller window would
    // squeeze the body measured below.
    tile->resize(300, tile->sizeHint().height());
    tile->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(bodyHeight(*tile), 100);
    EXPECT_EQ(tile->header()->geometry().height(), 30);
    EXPECT_EQ(run.headers, std::vector<bool>{true});
    EXPECT_EQ(run.seenAnimation, tile->animation());

    ExpansionController closed;
    auto shut = run.make(&closed);
    EXPECT_EQ(shut->progress(), 0.0);
    // This tile was not shown, so isVisible() would be false even for an open body; isVisibleTo
    // tells whether the body itself is hidden.
    EXPECT_FALSE(shut->body()->isVisibleTo(shut.get()));
}

TEST(CustomExpansionTile, TogglingRunsOpenAndClosedOver200msEasedInAndOut) {
    ExpansionController controller;
    TileRun run;
    auto tile = run.make(&controller);
    tile->show();
    QVariantAnimation* animation = tile->animation();
    EXPECT_EQ(animation->duration(), 200);

    QTest::mouseClick(tile->header(), Qt::LeftButton);  // the header's tap toggles
    EXPECT_TRUE(controller.isExpanded());
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->direction(), QAbstractAnimation::Forward);
    // The first entry is the build in the constructor, the second the rebuild after the click.
    EXPECT_EQ(run.headers, (std::vector<bool>{false, true}));

    // eased: slow at both ends, half way at half time
    struct Sample {
        int ms;
        qreal low, high;
    };
    // The bounds tell easing from a linear run: at 20 ms linear progress would be 0.1, above 0.05,
    // and at 180 ms it would be 0.9, below 0.95.
    const Sample samples[] = {{20, 0.0, 0.05}, {100, 0.499, 0.501}, {180, 0.95, 1.0}, {200, 1.0, 1.0}};
    for (const auto& s : samples) {
        SCOPED_TRACE(s.ms);
        animation->setCurrentTime(s.ms);
        EXPECT_GE(tile->progress(), s.low);
        EXPECT_LE(tile->progress(), s.high);
        QCoreApplication::processEvents();
        // Heights are whole pixels while progress is a fraction, so rounding may put them up to
        // half a pixel apart.
        EXPECT_NEAR(tile->body()->sizeHint().height(), 100 * tile->progress(), 0.51);
    }
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);

    controller.toggle();
    EXPECT_EQ(animation->direction(), QAbstractAnimation::Backward);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    // Running backward, the time counts down from 200: 100 is half way and 0 is the end, where the
    // body gets hidden.
    animation->setCurrentTime(100);
    EXPECT_NEAR(tile->progress(), 0.5, 0.001);
    animation->setCurrentTime(0);
    EXPECT_EQ(tile->progress(), 0.0);
    EXPECT_FALSE(tile->body()->isVisibleTo(tile.get()));
}

TEST(CustomExpansionTile, AnotherControllerTakesTheListenerAndRunsTowardsItsState) {
    ExpansionController first;
    ExpansionController second;
    second.expand();
    TileRun run;
    auto tile = run.make(&first);
    // The tile is closed and the second controller is already expanded, so the swap itself has to
    // start the run without any signal.
    tile->setController(&second);
    EXPECT_EQ(tile->controller(), &second);
    EXPECT_EQ(tile->animation()->direction(), QAbstractAnimation::Forward);
    EXPECT_EQ(tile->animation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(run.headers.back(), true);
    // Brings the run to its end, so that the Stopped check below proves the old controller started
    // nothing.
    tile->animation()->setCurrentTime(200);

    const auto built = run.headers.size();
    first.toggle();  // the old one no longer moves the tile
    EXPECT_EQ(run.headers.size(), built);
    EXPECT_EQ(tile->animation()->state(), QAbstractAnimation::Stopped);
    second.collapse();
    EXPECT_EQ(tile->animation()->direction(), QAbstractAnimation::Backward);
    EXPECT_EQ(tile->animation()->state(), QAbstractAnimation::Running);
}

TEST(CustomExpansionTile, TheCallersControllerOutlivesTheTile) {
    // The QPointer turns null if the tile deletes the controller, which makes wrong ownership show
    // up as a failed assertion and not as a crash.
    QPointer<ExpansionController> controller = new ExpansionController;
    {
        TileRun run;
        auto tile = run.make(controller);
    }
    ASSERT_FALSE(controller.isNull());
    QSignalSpy spy(controller.data(), &ExpansionController::changed);
    controller->toggle();  // no tile left to hear it
    EXPECT_EQ(spy.count(), 1);
    delete controller.data();
}

}  // namespace
