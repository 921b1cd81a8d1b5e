/*
 * Checks four small display widgets: a text that scales in, a text field that takes no typing, an
 * animated border and an avatar. Animations are moved by setting their current time and widgets
 * are drawn into images, so most checks read exact values and pixels instead of racing the clock.
 * Where a start is queued or a picture comes over the network, the test turns the event loop until
 * a condition holds or a timeout ends the wait. The border is also compared with its painter's own
 * strokes, pixel by pixel.
 */
#include "pos_module/src/ui/avatar.h"
#include "pos_module/src/ui/flowing_border.h"
#include "pos_module/src/ui/no_input_text_field.h"
#include "pos_module/src/ui/shake_scale_text.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/painter/painters.h"
#include "pos_module/test/event_loop_wait.h"
#include "tools/devserver/dev_server.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QTest>
#include <QVariantAnimation>

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <set>

using namespace pos_module;

namespace {

// Looks at the condition every 10 ms and turns the event loop in between, so timers, queued calls
// and network replies on this thread can make it true. A plain sleep would block the very work
// being waited for. The timeout counts the nominal waits, not the time spent in done().
bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (done()) return true;
        QTest::qWait(10);
    }
    // One last look, for a condition that came true during the final wait.
    return done();
}

// The widget drawn over a white page.
QImage renderedOnWhite(QWidget& widget) {
    // DrawChildren without DrawWindowBackground leaves out the widget's own background, so a pixel
    // that nothing paints stays white. The tests below rely on this to tell painted from unpainted
    // places. The widget needs a size first, as an empty one gives a null image.
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(ShakeScaleText, TheScaleFollowsItsThreeSegmentsAndEndsAtOne) {
    struct Case {
        qreal progress, scale;
    };
    // The scale is linear within a segment: 0.8 to 1.8 up to progress 0.4, then down towards 0.9
    // at 0.7, then 0.8 to 1.0. Progress 0.55 is halfway through the second segment, so 1.8 - 0.9 /
    // 2 = 1.35. The pair 0.6999 and 0.7 pins the jump from both sides.
    const Case cases[] = {
        {0.0, 0.8},   {0.2, 1.3},       {0.4, 1.8},
        {0.55, 1.35}, {0.6999, 0.9003}, {0.7, 0.8},  // the step back: the last segment starts at 0.8
        {0.85, 0.9},  {1.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_NEAR(ShakeScaleText::scaleAt(c.progress), c.scale, 1e-3);
    }
}

TEST(ShakeScaleText, RunsOnceEasedInAfterTheFirstFrameAndANewTextKeepsItGoing) {
    ShakeScaleText text({.text = "$ 12.50", .style = core_module::R::style().headlineLarge});
    QVariantAnimation* animation = text.animation();
    EXPECT_EQ(animation->duration(), 1000);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
    // Before the first show the text already stands at the scale for progress 0, so no full-size
    // frame comes before the animation.
    EXPECT_NEAR(text.scale(), 0.8, 1e-9);
    text.show();
    ASSERT_TRUE(waitFor([&] { return animation->state() == QAbstractAnimation::Running; }));

    // sampled along the eased progress: slow at first, so still in the first segment at half time
    animation->setCurrentTime(500);
    // The current value is the eased progress, not the elapsed share. Without easing it would be
    // 0.5 here, which lies in the second segment and breaks the upper bound below.
    const qreal eased = animation->currentValue().toReal();
    EXPECT_LT(eased, 0.4);
    EXPECT_GT(eased, 0.2);
    EXPECT_NEAR(text.scale(), ShakeScaleText::scaleAt(eased), 1e-9);

    text.setText("$ 13.00");
    // No events run since the time was set, so the clock still stands at exactly 500. A restart
    // caused by the new text would show as 0.
    EXPECT_EQ(animation->currentTime(), 500);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(text.text(), "$ 13.00");

    // Reaching the full duration of a single-loop animation stops it, so the end is tested without
    // waiting a second.
    animation->setCurrentTime(1000);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
    EXPECT_NEAR(text.scale(), 1.0, 1e-9);
    text.hide();
    text.show();  // shown again: not run again (a start would be queued by the show)
    // A wrongly queued start has to get its turn first, otherwise the stopped state would prove
    // nothing.
    ASSERT_TRUE(pos_module::testing::spinPastQueued());
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
}

TEST(NoInputTextField, ShowsTheTextOrTheHintAndTheClearIconOnlyWhenAsked) {
    struct Case {
        const char* name;
        QString text;
        bool showClear;
        QString shown;
        bool clear;
    };
    // The clear icon needs both a text and showClear: the first row asks for it but has no text,
    // the last has a text but does not ask.
    const Case cases[] = {
        {"hint", "", true, "Select store", false},
        {"text with clear", "Main street", true, "Main street", true},
        {"text without clear", "Main street", false, "Main street", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int clears = 0;
        NoInputTextField field(
            {.text = c.text, .hint = "Select store", .showClear = c.showClear, .onClear = [&] { ++clears; }});
        EXPECT_EQ(field.shownText(), c.shown);
        EXPECT_EQ(field.showsHint(), c.text.isEmpty());
        EXPECT_EQ(field.clearButton() != nullptr, c.clear);
        if (field.clearButton()) {
            // The field gets a size and is shown so that the button is laid out before the click
            // is aimed at its centre.
            field.resize(240, 40);
            field.show();
            QTest::mouseClick(field.clearButton(), Qt::LeftButton);
            EXPECT_EQ(clears, 1);
        }
    }

    // One field goes from empty to filled and back. The button is asked for again after each
    // change, because a pointer kept from before may no longer be the current one.
    NoInputTextField field({.hint = "Select store", .showClear = true});
    EXPECT_EQ(field.clearButton(), nullptr);
    field.setText("North");
    EXPECT_NE(field.clearButton(), nullptr);
    EXPECT_EQ(field.shownText(), "North");
    field.setText("");
    EXPECT_EQ(field.clearButton(), nullptr);
    EXPECT_EQ(field.shownText(), "Select store");
}

TEST(NoInputTextField, PadsEightBesideALeadingPartAndSixteenWithout) {
    NoInputTextField plain({.text = "2024-05-01"});
    // QMargins takes left, top, right, bottom: the sides change with the parts while top and
    // bottom stay at 10.
    EXPECT_EQ(plain.layout()->contentsMargins(), QMargins(16, 10, 16, 10));
    NoInputTextField led({.text = "2024-05-01", .leading = new QWidget, .trailing = new QWidget});
    EXPECT_EQ(led.layout()->contentsMargins(), QMargins(8, 10, 8, 10));
}

TEST(FlowingBorder, PaintsAGlowUnderALineThatTurnsWithTheAnimation) {
    FlowingBorder border({.colors = {Qt::red, Qt::blue}});
    EXPECT_EQ(border.animation()->duration(), 2000);
    // A loop count of -1 repeats without end, and the animation already runs although the border
    // has not been shown.
    EXPECT_EQ(border.animation()->loopCount(), -1);
    EXPECT_EQ(border.animation()->state(), QAbstractAnimation::Running);
    EXPECT_TRUE(border.testAttribute(Qt::WA_TransparentForMouseEvents));
    border.resize(200, 100);

    border.animation()->setCurrentTime(0);
    const QImage first = renderedOnWhite(border);
    border.animation()->setCurrentTime(500);
    // 500 of 2000 ms is a quarter of the loop, and a quarter of 2π is π/2.
    EXPECT_NEAR(border.angle(), std::numbers::pi / 2, 1e-6);
    const QImage quarter = renderedOnWhite(border);

    // the line on the edge, the glow just inside it, the middle left alone
    const QPoint line(100, 0), glow(100, 3), middle(100, 50);
    for (const QImage* image : {&first, &quarter}) {
        EXPECT_NE(image->pixelColor(line), QColor(Qt::white));
        EXPECT_NE(image->pixelColor(glow), QColor(Qt::white));
        // Over white a fainter stroke comes out lighter, so the glow must be lighter than the line
        // yet not white.
        EXPECT_GT(image->pixelColor(glow).lightness(), image->pixelColor(line).lightness());  // faint
        EXPECT_EQ(image->pixelColor(middle), QColor(Qt::white));
    }
    // a quarter turn moves the colours along the border
    EXPECT_NE(first.pixelColor(line), quarter.pixelColor(line));
    EXPECT_NE(first.pixelColor(0, 50), quarter.pixelColor(0, 50));
}

// The widget tints a coverage it keeps: what shows must stay what its painter strokes at that angle.
TEST(FlowingBorder, ShowsWhatItsPainterStrokesAtEachAngle) {
    const QList<QColor> colors = core_module::FlowingBorderPainter::defaultColors();
    FlowingBorder border({.strokeWidth = 1, .borderRadius = 8, .colors = colors});
    border.resize(200, 100);
    for (const int ms : {0, 300, 1300}) {
        SCOPED_TRACE(ms);
        border.animation()->setCurrentTime(ms);
        const QImage shown = renderedOnWhite(border);
        QImage stroked(border.size(), QImage::Format_ARGB32);
        stroked.fill(Qt::white);
        QPainter painter(&stroked);
        painter.setRenderHint(QPainter::Antialiasing);
        // The reference uses the angle read back from the widget, so both images are drawn for the
        // same moment whatever the time maps to.
        core_module::FlowingBorderPainter(border.angle(), colors, 1, 8).paint(painter, QSizeF(border.size()));
        painter.end();
        // The largest difference in any one colour channel over the whole image. A single
        // misplaced pixel is enough to raise it, where an average would hide it.
        int worst = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = stroked.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 3);  // rounding of the tint, not a colour or shape of its own
    }
}

// A picture of one flat colour, encoded in memory. PNG is lossless, so the colour can be compared
// exactly after decoding, and a flat area keeps it when the 80 pixel picture is scaled down to the
// avatar.
QByteArray pngOf(QColor color) {
    QImage image(80, 80, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(Avatar, ShowsTheNetworkPictureInACircle) {
    devserver::DevServer server;
    // The server has to run before its origin is put into the picture's address.
    ASSERT_NE(server.start(), 0);
    const QByteArray png = pngOf(QColor(0, 160, 80));
    server.addFault({.path = "/member/42.png",
                     .body = std::string(png.constData(), size_t(png.size())),
                     .contentType = "image/png"});
    Avatar avatar({.name = "Mia", .imageUrl = QString::fromStdString(server.origin()) + "/member/42.png"});
    ASSERT_NE(avatar.networkImage(), nullptr);
    avatar.show();
    const auto* picture = avatar.findChild<core_module::PictureView*>("networkPicture");
    ASSERT_NE(picture, nullptr);
    // The picture arrives through the event loop, so drawing the avatar before this point could
    // miss it.
    ASSERT_TRUE(waitFor([&] { return picture->hasPicture(); }));
    EXPECT_EQ(avatar.size(), QSize(60, 60));
    const QImage image = renderedOnWhite(avatar);
    EXPECT_EQ(image.pixelColor(30, 30), QColor(0, 160, 80));
    // The corner pixel lies about 41 pixels from the centre at (30, 30), well beyond the radius of
    // 30.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));  // outside the circle
}

TEST(Avatar, WithoutAPictureShowsTheFirstLetterOnAColourKeptForItsLife) {
    Avatar avatar({.name = "Mia"});
    EXPECT_EQ(avatar.networkImage(), nullptr);
    EXPECT_EQ(avatar.letter(), "M");
    avatar.resize(60, 60);
    const QColor color = avatar.boxColor();
    // The pixel (30, 4) is inside the circle but near its top, above the letter, so it shows the
    // bare box colour.
    EXPECT_EQ(renderedOnWhite(avatar).pixelColor(30, 4), color);

    // An empty name is among the changes: its letter is empty too, and the box keeps its colour.
    for (const QString name : {"Olu", "", "Zhang Wei", "Ana"}) {
        SCOPED_TRACE(name.toStdString());
        avatar.setName(name);
        EXPECT_EQ(avatar.letter(), name.left(1));
        EXPECT_EQ(avatar.boxColor(), color);
        EXPECT_EQ(renderedOnWhite(avatar).pixelColor(30, 4), color);
    }

    // both colours come up, each from its index
    std::set<int> seen;
    // The loop ends as soon as two different indexes came up. With an even choice, 64 avatars of
    // one colour would be a chance of 1 in 2^63, so the bound does not make the test flaky.
    for (int i = 0; i < 64 && seen.size() < 2; ++i) {
        Avatar another({.name = "K"});
        seen.insert(another.colorIndex());
        EXPECT_EQ(another.boxColor(), another.colorIndex() == 1 ? Avatar::kBlue : Avatar::kYellow);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

}  // namespace
