/*
 * Draws painters into transparent images and reads single pixels or rows of them back, then checks
 * moving and switching widgets. Dashes are measured by the share of inked samples along a line, so
 * a test does not depend on where the first dash falls. Animations are put at chosen times by hand
 * instead of being left to run. The layout test does show real windows and lets the event loop
 * turn until a resize has taken effect.
 */
#include "core_module/src/ui/animation/fly_animation_manager.h"
#include "core_module/src/ui/animation/lr_animation.h"
#include "core_module/src/ui/painter/painters.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace core_module;

namespace {

// The painter's box may be smaller than the image (down to nothing).
QImage paint(const CustomPainter& painter, QSize size, std::optional<QSizeF> box = std::nullopt) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Starting from transparent makes alpha the measure: a
    // pixel with any alpha has been painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The box is passed apart from the image because an image without width is null and cannot be
    // painted on. A test of an empty box therefore uses a real image and a smaller box.
    painter.paint(p, box.value_or(QSizeF(size)));
    return image;
}

// Looks at alpha alone, so it suits images that began transparent. An image without pixels counts
// as blank.
bool blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y))) return false;
    return true;
}

TEST(Painters, StepTrackDrawsDashesOnlyWhereStepsLeaveRoom) {
    const QColor green = QColor::fromRgba(0xFF008F1A);
    // One step has no neighbour to be joined to. Four steps over 224 get 56 each, which the 28
    // kept clear beside both markers uses up, so no dash is left to draw.
    EXPECT_TRUE(blank(paint(StepTrackPainter(1, green), {400, 24})));
    EXPECT_TRUE(blank(paint(StepTrackPainter(4, green), {224, 24})));  // 56 per step
    const QImage two = paint(StepTrackPainter(2, green), {400, 24});
    // between the markers: from 100 + 28 to 300 - 28
    EXPECT_GT(qAlpha(two.pixel(129, 12)), 100);  // a 1-wide line on y 12 covers half of rows 11 and 12
    // Two steps over 400 have their centres at 100 and 300. Columns 110 and 290 lie within 28 of
    // them and stay clear, and row 5 lies off the line.
    EXPECT_EQ(qAlpha(two.pixel(110, 12)), 0);
    EXPECT_EQ(qAlpha(two.pixel(290, 12)), 0);
    EXPECT_EQ(qAlpha(two.pixel(129, 5)), 0);
}

TEST(Painters, VerticalLineSegments) {
    struct Case {
        int segment;
        bool top;
        bool bottom;
    };
    // Segment 0 is the whole height, 1 the upper half and 2 the lower half. A number outside
    // these, such as 7, draws nothing.
    const Case cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {7, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segment);
        const QImage image =
            paint(VerticalLinePainter(QColor::fromRgba(0xFFEBEEF5), 1, 4, c.segment), {10, 100});
        EXPECT_EQ(qAlpha(image.pixel(4, 0)) != 0, c.top);
        EXPECT_EQ(qAlpha(image.pixel(4, 49)) != 0, c.top);     // segment 1 ends exactly at half height
        EXPECT_EQ(qAlpha(image.pixel(4, 50)) != 0, c.bottom);  // and segment 2 starts there
        EXPECT_EQ(qAlpha(image.pixel(4, 99)) != 0, c.bottom);
        // Two columns beside the line the image is clear, so the line has not spread sideways.
        EXPECT_EQ(qAlpha(image.pixel(6, 50)), 0);
    }
}

TEST(Painters, CouponNotchesSitAtTheRatio) {
    // A ratio of 3 gives the main part three of four shares, so the divider stands at 400 * 3 / 4
    // = 300.
    const CouponTicketPainter ticket(QColor::fromRgba(0xFFE5F4E8), QColor::fromRgba(0xFF008F1A), Qt::white, 3,
                                     10);
    EXPECT_EQ(ticket.dividerX(400), 300);
    const QImage image = paint(ticket, {400, 100});
    // Colours can be compared exactly because the points lie well inside their areas, away from
    // smoothed edges. Rows 3 and 96 are both within the notch size of 10 from the ticket's edge.
    EXPECT_EQ(image.pixelColor(300, 3).rgba(), 0xFFFFFFFFu);   // top notch
    EXPECT_EQ(image.pixelColor(300, 96).rgba(), 0xFFFFFFFFu);  // bottom notch
    EXPECT_EQ(image.pixelColor(150, 50).rgba(), 0xFFE5F4E8u);
    EXPECT_EQ(image.pixelColor(350, 50).rgba(), 0xFF008F1Au);
}

TEST(Painters, SpinnerRingIsOpenAtTheTop) {
    const QImage image = paint(CirclePaint(4), {30, 30});
    // the ring runs on the box's edge (radius 15), its stroke half inside
    // the gap at the top is just what the round caps leave: a seam, not a solid ring
    EXPECT_LT(qAlpha(image.pixel(15, 0)), 200);
    // The bottom, right and left must be stronger than the limit that the top stays under, so the
    // opening is told by contrast and not by an empty pixel.
    EXPECT_GT(qAlpha(image.pixel(15, 29)), 200);
    EXPECT_GT(qAlpha(image.pixel(29, 15)), 200);
    EXPECT_GT(qAlpha(image.pixel(0, 15)), 200);
}

TEST(Painters, FlowingBorder) {
    EXPECT_TRUE(blank(paint(FlowingBorderPainter(0), {40, 40}, QSizeF(0, 40))));
    // Comparing QImages compares their pixels, so third arguments of 10 and 4 must give the very
    // same picture.
    EXPECT_EQ(paint(FlowingBorderPainter(1, FlowingBorderPainter::defaultColors(), 10), {120, 40}),
              paint(FlowingBorderPainter(1, FlowingBorderPainter::defaultColors(), 4), {120, 40}));
    // The stops are 1 / (count - 1) apart, 0.25 for five. A single stop would divide by zero, so
    // it is a case of its own and sits at 0.
    EXPECT_EQ(FlowingBorderPainter::evenStops(5), (QList<qreal>{0, 0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(FlowingBorderPainter::evenStops(1), QList<qreal>{0});
    const QImage image = paint(FlowingBorderPainter(0), {120, 40});
    EXPECT_GT(qAlpha(image.pixel(60, 1)), 100);  // the line
    EXPECT_EQ(qAlpha(image.pixel(60, 20)), 0);   // nothing inside
}

TEST(Painters, RepaintTests) {
    const QColor a = Qt::red, b = Qt::blue;
    struct Case {
        const char* name;
        std::shared_ptr<CustomPainter> oldOne, newOne;
        bool repaint;
    };
    // Not every difference asks for a repaint, and equal values do not always spare one. The
    // redeem border's width going from 1 to 3 gives false, while two equal circles give true.
    // Flowing colours count only in the pair whose last argument is true.
    const Case cases[] = {
        {"step same", std::make_shared<StepTrackPainter>(3, a), std::make_shared<StepTrackPainter>(3, a),
         false},
        {"step colour", std::make_shared<StepTrackPainter>(3, a), std::make_shared<StepTrackPainter>(3, b),
         true},
        {"step count", std::make_shared<StepTrackPainter>(3, a), std::make_shared<StepTrackPainter>(4, a),
         true},
        {"corner colour", std::make_shared<PromotionSelectedCornerPainter>(a),
         std::make_shared<PromotionSelectedCornerPainter>(b), true},
        {"redeem width only", std::make_shared<RedeemDashedBorderPainter>(a, 1, 2, 2, 6),
         std::make_shared<RedeemDashedBorderPainter>(a, 3, 2, 2, 6), false},
        {"coupon ratio", std::make_shared<CouponTicketPainter>(a, b, a, 3, 8),
         std::make_shared<CouponTicketPainter>(a, b, a, 2, 8), true},
        {"circle", std::make_shared<CirclePaint>(4), std::make_shared<CirclePaint>(4), true},
        {"flowing colours, fixed copy", std::make_shared<FlowingBorderPainter>(1, QList<QColor>{a}),
         std::make_shared<FlowingBorderPainter>(1, QList<QColor>{b}), false},
        {"flowing colours, control's copy",
         std::make_shared<FlowingBorderPainter>(1, QList<QColor>{a}, 1, 8, true),
         std::make_shared<FlowingBorderPainter>(1, QList<QColor>{b}, 1, 8, true), true},
        {"flowing angle", std::make_shared<FlowingBorderPainter>(1),
         std::make_shared<FlowingBorderPainter>(2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new widget that starts with the old painter, so the answer depends on
        // this pair alone.
        CustomPaint widget(c.oldOne);
        EXPECT_EQ(widget.setPainter(c.newOne), c.repaint);
    }
}

TEST(Painters, DashedCircleStartsAtAngleZero) {
    // With radius 66 in a box of 132 the ring reaches the right edge, so column 131 is its
    // outermost one. The start lies at y 66, and as y grows downwards, row 67 is just past it
    // clockwise.
    const QImage image = paint(DashedCirclePainter(66, 4, QColor::fromRgba(0xFF006DFF), 5, 3), {132, 132});
    EXPECT_GT(qAlpha(image.pixel(131, 67)), 100);  // the first dash runs clockwise from 3 o'clock
    EXPECT_EQ(qAlpha(image.pixel(66, 66)), 0);
}

// How much of the samples is inked, each sample weighed by its share of the strongest one
// (a 1-wide line on a pixel edge covers half a pixel at most).
template <class Ink>
double inkedShare(const QImage& image, const std::vector<QPoint>& samples, Ink ink) {
    // Samples of 128, 128, 0 and 0 give 256 / (128 * 4) = 0.5, although none of them is fully
    // opaque.
    double sum = 0, strongest = 0;
    for (const QPoint& p : samples) {
        const double v = ink(image.pixel(p));
        sum += v;
        strongest = std::max(strongest, v);
    }
    // Without samples, or with no ink in them, the strongest value is 0 and the share is 0 instead
    // of a division by zero.
    return strongest > 0 ? sum / (strongest * static_cast<double>(samples.size())) : 0;
}

double alphaInk(QRgb pixel) {
    return qAlpha(pixel);
}

// Takes a point every tenth of a degree. On a small ring many points fall on the same pixel (about
// nine at radius 65.5), and these repeats are kept so that a pixel counts by the length of arc it
// covers.
std::vector<QPoint> ringSamples(QPointF centre, double radius) {
    std::vector<QPoint> samples;
    for (int i = 0; i < 3600; ++i) {
        const double a = 2 * M_PI * i / 3600;
        samples.emplace_back(static_cast<int>(std::floor(centre.x() + radius * std::cos(a))),
                             static_cast<int>(std::floor(centre.y() + radius * std::sin(a))));
    }
    return samples;
}

// The end is left out: from 12 to 108 gives 96 samples.
std::vector<QPoint> rowSamples(int y, int from, int to) {
    std::vector<QPoint> samples;
    for (int x = from; x < to; ++x) samples.emplace_back(x, y);
    return samples;
}

// Square caps would lengthen every dash by the stroke's width and close the gaps.
TEST(Painters, DashesKeepTheirGaps) {
    const QColor blue = QColor::fromRgba(0xFF006DFF);
    struct RingCase {
        const char* name;
        qreal radius, width, dash, gap;
        int box;
    };
    for (const auto& c :
         {RingCase{"dashboard ring", 66, 4, 5, 3, 132}, RingCase{"gallery ring", 26, 3, 5, 3, 60}}) {
        SCOPED_TRACE(c.name);
        // The samples below run half a pixel inside the radius. At 66 from the centre of a 132 box
        // a point would fall on column 132, outside the image, while 65.5 gives column 131.
        const QImage ring =
            paint(DashedCirclePainter(c.radius, c.width, blue, c.dash, c.gap), {c.box, c.box});
        // on the stroke's middle line, just inside the box
        const double share =
            inkedShare(ring, ringSamples({c.box / 2.0, c.box / 2.0}, c.radius - 0.5), alphaInk);
        // 5 on and 3 off should ink 5 / 8 = 0.625. With square caps a stroke 4 wide would make
        // each dash 9 long, more than the whole period of 8, and the share would come near 1.
        EXPECT_NEAR(share, c.dash / (c.dash + c.gap), 0.06);
    }

    // 4 on, 4 off along the straight top edge, clear of the corners
    const QImage border = paint(DashedBorderPainter(QColor::fromRgba(0xFFB8A3FD), 2, 4, 4, 8), {120, 56});
    // The 96 samples cover twelve whole periods of 8, so where the pattern begins does not shift
    // the half.
    EXPECT_NEAR(inkedShare(border, rowSamples(0, 12, 108), alphaInk), 0.5, 0.06);
    const QImage redeem = paint(RedeemDashedBorderPainter(blue, 1, 2, 2, 6), {200, 40});
    EXPECT_NEAR(inkedShare(redeem, rowSamples(0, 10, 190), alphaInk), 0.5, 0.06);

    // the ticket's white lines on black: the outline (in the stub's colour) over the main part,
    // and the divider between the notches (x = 162 * 3 / 4 = 121.5: the 1-wide line fills column 121)
    auto whiteInk = [](QRgb pixel) { return static_cast<double>(qRed(pixel)); };
    // Alpha cannot tell the lines from the opaque ticket, so the red channel is read instead. Here
    // the divider is black on black and only the outline shows; the second ticket swaps these
    // colours.
    const QImage outline = paint(CouponTicketPainter(Qt::black, Qt::white, Qt::black, 3, 8), {162, 56});
    EXPECT_NEAR(inkedShare(outline, rowSamples(0, 12, 100), whiteInk), 0.5, 0.06);
    const QImage divider = paint(CouponTicketPainter(Qt::black, Qt::black, Qt::white, 3, 8), {162, 56});
    std::vector<QPoint> column;
    // Rows 10 to 45 stay clear of the notches, which take 8 at the top and bottom of the 56.
    for (int y = 10; y < 46; ++y) column.emplace_back(121, y);
    EXPECT_NEAR(inkedShare(divider, column, whiteInk), 0.5, 0.06);
}

TEST(Animations, FlyingPictureFollowsItsArc) {
    QWidget overlay;
    overlay.resize(800, 600);
    int ends = 0;
    detail::FlyingPicture flight(
        QRectF(100, 400, 100, 100), QRectF(600, 40, 40, 40), QPixmap(100, 100), [&] { ++ends; }, &overlay);
    // The left edge heads for 620, the middle of the target, and the top for 40, the target's top.
    // Halfway down the straight line is (400 + 40) / 2 = 220, and as y grows downwards, raising by
    // 100 gives 120. The width shrinks from 100 to 20, so it is 60 here.
    const QRectF half = flight.rectAt(0.5);
    // x: 100 + (620 - 100) / 2; y: the straight line's midpoint (220) raised by 100
    EXPECT_DOUBLE_EQ(half.left(), 360);
    EXPECT_DOUBLE_EQ(half.top(), 120);
    EXPECT_DOUBLE_EQ(half.width(), 60);
    EXPECT_DOUBLE_EQ(detail::FlyingPicture::radiusAt(0.5), 20);
    // ease-in: slow at first
    EXPECT_LT(detail::FlyingPicture::easeIn().valueForProgress(0.25), 0.25);

    // Setting the time to the full duration ends the flight within this call, so the callback can
    // be counted at once.
    flight.controller()->setCurrentTime(detail::FlyingPicture::kDurationMs);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(flight.geometry().size(), QSize(20, 20));
    EXPECT_DOUBLE_EQ(detail::FlyingPicture::radiusAt(1), 40);
}

TEST(Animations, FlightsEndAndLeaveNoEntry) {
    QWidget window;
    window.resize(800, 600);
    auto* goods = new QLabel("goods", &window);
    goods->setGeometry(50, 300, 100, 100);
    auto* cart = new QLabel("cart", &window);
    cart->setGeometry(700, 20, 40, 40);
    // Declared after the window, so it is destroyed first, while the labels it was given still
    // exist.
    FlyAnimationManager manager;
    // Both flights share picture, start and target, so only the returned numbers tell them apart.
    const int first = manager.fly(goods, QPixmap(100, 100), goods, cart).value();
    const int second = manager.fly(goods, QPixmap(100, 100), goods, cart).value();
    EXPECT_NE(first, second);
    EXPECT_EQ(manager.activeFlights(), 2);
    manager.flight(first)->controller()->setCurrentTime(detail::FlyingPicture::kDurationMs);
    manager.flight(second)->controller()->stop();  // stopped early: no end
    // The flight that reached its end gave up its entry. The stopped one still counts as active,
    // which leaves one of two.
    EXPECT_EQ(manager.activeFlights(), 1);
    EXPECT_EQ(manager.flight(first), nullptr);
}

TEST(Animations, SlideInDeceleratesFromTheRight) {
    QVariantAnimation controller;
    controller.setStartValue(0.0);
    controller.setEndValue(1.0);
    controller.setDuration(1000);
    auto* child = new QLabel("notice");
    LRAnimation slide(child, &controller);
    slide.resize(300, 60);
    struct Case {
        int ms;
        qreal x;
        qreal opacity;
    };
    // Halfway in time the eased progress is 1 - 0.5 * 0.5 = 0.75. The offset left is 200 * 0.25 =
    // 50 and the opacity is 0.75, where an even speed would give 100 and 0.5.
    for (const Case c : {Case{0, 200, 0}, Case{500, 50, 0.75}, Case{1000, 0, 1}}) {
        controller.setCurrentTime(c.ms);
        EXPECT_DOUBLE_EQ(slide.animationOffset().x(), c.x);
        EXPECT_DOUBLE_EQ(slide.animationOpacity(), c.opacity);
        // A widget stands on whole pixels, so its place is the rounded offset.
        EXPECT_EQ(child->x(), qRound(c.x));
    }
}

TEST(LayoutWrappers, TheWindowsWidthChoosesTheLayout) {
    auto* mobile = new QLabel("mobile");
    auto* desktop = new QLabel("desktop");
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* wrapper = new ResponsiveWrapper(mobile, desktop);
    column->addWidget(wrapper);
    // The limit itself belongs to the desktop layout: at exactly kNarrowWidth the desktop shows,
    // and one pixel less gives the mobile one.
    window.resize(ResponsiveWrapper::kNarrowWidth, 400);
    window.show();
    EXPECT_EQ(wrapper->shown(), desktop);
    EXPECT_TRUE(desktop->isVisible());
    EXPECT_FALSE(mobile->isVisible());
    // resizing the window switches, both ways
    for (const auto& [width, expected] :
         {std::pair{200, static_cast<QWidget*>(mobile)},
          std::pair{ResponsiveWrapper::kNarrowWidth - 1, static_cast<QWidget*>(mobile)},
          std::pair{1366, static_cast<QWidget*>(desktop)}}) {
        // A structured binding cannot be captured by a lambda before C++20, so the lambda below
        // uses this plain copy.
        QWidget* fits = expected;
        window.resize(width, 400);
        // The switch may come in a later turn of the event loop, so the test waits for it before
        // looking at what is visible.
        EXPECT_TRUE(pavu_test::spinUntil([&] { return wrapper->shown() == fits; })) << width;
        EXPECT_TRUE(fits->isVisible()) << width;
        EXPECT_FALSE((fits == mobile ? desktop : mobile)->isVisible()) << width;
    }

    // without a mobile layout the desktop one shows at every width
    auto* only = new QLabel("desktop only");
    ResponsiveWrapper single(nullptr, only);
    // The same width showed the mobile layout above.
    single.resize(200, 400);
    single.show();
    EXPECT_EQ(single.shown(), only);
    EXPECT_TRUE(only->isVisible());

    QLabel header("scan, pick");
    const PinnedSliverHeaderDelegate one(100, &header);
    const PinnedSliverHeaderDelegate other(80, nullptr);
    // Another height and another child do not count as a change here. The smallest and largest
    // extent are equal, so the header keeps its 100.
    EXPECT_FALSE(other.shouldRebuild(one));
    EXPECT_EQ(one.minExtent(), 100);
    EXPECT_EQ(one.maxExtent(), 100);
    EXPECT_EQ(one.build()->height(), 100);
}

}  // namespace
