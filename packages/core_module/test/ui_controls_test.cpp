/*
 * Checks buttons, app bars, empty and error views, toggles and labels by building each widget,
 * showing it and reading its geometry, colours, painted pixels or callback counts. Clicks go
 * through click() and pixels come from render(). The colour scheme and the route host are global
 * state, so the fixtures put them back around each test. Widgets are built after the scheme or the
 * route callbacks they depend on have been set.
 */
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/labels.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "core_module/src/ui/widget/state_views.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace core_module;
using namespace std::chrono_literals;

namespace {

// The image starts transparent and the window background flag is left out, so a pixel no widget
// paints keeps alpha 0. The switch test relies on this to show that nothing is drawn above the
// track.
QImage render(QWidget& w) {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// Clicks where a user would: on the widget under the point, as the window system delivers it.
void click(QWidget* w) {
    const QPoint centre = w->rect().center();
    QWidget* target = w->childAt(centre);
    if (!target) target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, centre));
}

// Every test starts from the green scheme and leaves it so.
class Controls : public ::testing::Test {
protected:
    void SetUp() override { useScheme(0); }
    void TearDown() override { useScheme(0); }
    // The scheme is global, so it has to be set before a widget is built under it; the tests use
    // the indexes 0 to 2.
    static void useScheme(std::size_t index) { R::setColorThemeExtension({R::baseThemeColors()[index]}); }
};

// Built with empty parameters so that only the defaults show: the filled button throttles taps and
// has no border, while the outlined one does not throttle and has a grey border on a transparent
// fill.
TEST_F(Controls, ButtonDefaultsDiffer) {
    TWElevatedButton filled(new QLabel("Pay"), {});
    TWOutlineButton outlined(new QLabel("Cancel"), {});
    EXPECT_TRUE(filled.gestureDetector()->throttle());
    EXPECT_FALSE(outlined.gestureDetector()->throttle());
    EXPECT_EQ(filled.borderRadius(), 6);
    EXPECT_EQ(outlined.borderRadius(), 8);
    EXPECT_FALSE(filled.border().has_value());
    // Asserted, not just expected, because the lines below read the optional's content.
    ASSERT_TRUE(outlined.border().has_value());
    EXPECT_EQ(outlined.border()->color.rgba(), 0xFFD0D5DDu);
    EXPECT_EQ(outlined.border()->width, 1);
    EXPECT_EQ(outlined.color().alpha(), 0);
}

TEST_F(Controls, FastDoubleTapPassesTheOutlineButtonOnly) {
    struct Case {
        const char* name;
        bool elevated;
        int expected;
    };
    const Case cases[] = {{"elevated", true, 1}, {"outline", false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int taps = 0;
        // Held through the common base so that the same clicks and clock serve both kinds of
        // button.
        std::unique_ptr<detail::ButtonBox> button;
        if (c.elevated)
            button = std::make_unique<TWElevatedButton>(new QLabel("x"),
                                                        TWElevatedButton::Params{.onTap = [&] { ++taps; }});
        else
            button = std::make_unique<TWOutlineButton>(new QLabel("x"),
                                                       TWOutlineButton::Params{.onTap = [&] { ++taps; }});
        auto now = 1000ms;
        // The clock reads the local by reference, so adding to it lets time pass without sleeping,
        // and the result does not depend on how fast the test runs.
        button->gestureDetector()->setClock([&] { return now; });
        button->resize(100, 40);
        button->show();
        click(button.get());
        // The second click comes 60 ms after the first: the throttled button drops it and counts
        // 1, the outline button counts 2.
        now += 60ms;
        click(button.get());
        EXPECT_EQ(taps, c.expected);
    }
}

TEST_F(Controls, ElevatedButtonWhileLoadingShowsSpinnerAndIgnoresTaps) {
    int taps = 0;
    TWElevatedButton button(new QLabel("Pay"), {.onTap = [&] { ++taps; }, .loading = true});
    // At this size the pixel read at (4, 22) lies at half the height near the left edge, away from
    // the rounded corners and the centred content.
    button.resize(120, 44);
    button.show();
    click(&button);
    EXPECT_EQ(taps, 0);
    ASSERT_NE(button.spinner(), nullptr);
    EXPECT_EQ(button.spinner()->size(), QSize(16, 16));
    EXPECT_EQ(button.spinner()->color().rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(button.spinner()->strokeWidth(), 2);
    // the spinner comes before the content
    EXPECT_LT(button.spinner()->mapTo(&button, QPoint()).x(),
              button.findChild<QLabel*>()->mapTo(&button, QPoint()).x());
    // same background as when idle: no disabled look
    EXPECT_EQ(render(button).pixelColor(4, 22).rgba(), 0xFF008F1Au);
}

TEST_F(Controls, ElevatedButtonFollowsTheSchemeItIsBuiltUnder) {
    const QRgb expected[] = {0xFF008F1A, 0xFFFF5F00, 0xFFED1C24};
    for (std::size_t i = 0; i < 3; ++i) {
        // Set before the button is built, as the button takes its colour from the scheme in force
        // at that moment.
        useScheme(i);
        // A button without content is allowed and leaves the centre free, so the pixel at (40, 20)
        // shows the plain background.
        TWElevatedButton button(nullptr, {.height = 40, .width = 80});
        button.show();
        EXPECT_EQ(button.color().rgba(), expected[i]);
        EXPECT_EQ(render(button).pixelColor(40, 20).rgba(), expected[i]);
        EXPECT_EQ(button.size(), QSize(80, 40));
    }
}

TEST_F(Controls, PrimaryButtonStyles) {
    // The factories return raw pointers to widgets without a parent, so the test takes ownership
    // of them.
    std::unique_ptr<PrimaryButton> outline(PrimaryButton::outline("Reset", {.color = QColor(Qt::red)}));
    std::unique_ptr<PrimaryButton> full(PrimaryButton::full("Pay", {}));
    EXPECT_EQ(outline->color().rgba(), 0xFFFFFFFFu);  // a given colour is ignored
    EXPECT_EQ(outline->border()->color.rgba(), 0xFFD0D5DDu);
    EXPECT_EQ(full->color().rgba(), 0xFF008F1Au);
    EXPECT_EQ(full->height(), 44);
    EXPECT_EQ(full->padding(), QMargins(16, 0, 16, 0));
    EXPECT_TRUE(full->gestureDetector()->throttle());
    EXPECT_EQ(full->findChild<TextView*>()->style().color.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(outline->findChild<TextView*>()->style().color.rgba(), 0xFF101828u);
}

// The icon is 18 square, while the button round it takes the full touch target, so the area that
// reacts is larger than what is drawn.
TEST_F(Controls, AppCloseButtonIsAThrottledFingerWideSquare) {
    int taps = 0;
    AppCloseButton button([&] { ++taps; });
    button.show();
    EXPECT_EQ(button.size(), QSize(kMinTouchTarget, kMinTouchTarget));
    EXPECT_EQ(button.borderRadius(), 4);
    EXPECT_TRUE(button.gestureDetector()->throttle());
    EXPECT_EQ(button.findChild<AssetImage*>()->size(), QSize(18, 18));
    click(&button);
    EXPECT_EQ(taps, 1);
}

class AppBar : public Controls {
protected:
    // The callbacks installed by a test refer to its local variables, which are gone by now;
    // replacing them keeps a later test from calling into them. The base TearDown is called
    // explicitly because this override hides it.
    void TearDown() override {
        RouteHost::install({}, {});
        Controls::TearDown();
    }
};

TEST_F(AppBar, BackButtonOnlyWhenThereIsAPageToGoBackTo) {
    int pops = 0;
    bool canPop = false;
    // The first callback goes back a page and the second says whether there is one. Both read
    // locals by reference, so changing canPop later changes the answer for bars not yet shown.
    RouteHost::install([&](QWidget*, std::optional<QVariant>) { ++pops; },
                       [&](const QWidget*) { return canPop; });

    PavuAppBar first({.title = QString("Home")});
    first.resize(800, 56);
    first.show();
    EXPECT_EQ(first.height(), 56);
    EXPECT_EQ(first.backControl(), nullptr);

    canPop = true;
    PavuAppBar pushed({.title = QString("Orders")});
    pushed.resize(800, 56);
    pushed.show();
    ASSERT_NE(pushed.backControl(), nullptr);
    EXPECT_EQ(pushed.backControl()->findChild<AssetImage*>()->path(), "images/back.svg");
    // The built-in back button goes through the installed callback, so one click gives one pop.
    click(pushed.backControl());
    EXPECT_EQ(pops, 1);

    canPop = false;  // decided once, when first shown
    // Hiding and showing the bar again must not ask a second time; otherwise the button would
    // vanish under the user when the answer changes.
    pushed.hide();
    pushed.show();
    EXPECT_TRUE(pushed.canPop());

    canPop = true;
    auto* mine = new QLabel("<");
    // A page to go back to exists here too, yet the given widget takes the place of the built-in
    // arrow, so no image is found in the bar.
    PavuAppBar withLeading({.title = QString("x"), .leading = mine});
    withLeading.show();
    EXPECT_EQ(withLeading.backControl(), mine);
    EXPECT_TRUE(withLeading.findChildren<AssetImage*>().isEmpty());

    PavuPosAppbar pos({.title = QString("Cashier")});
    pos.resize(800, 56);
    pos.show();
    EXPECT_EQ(pos.backIcon(), "images/ic_back.svg");
    EXPECT_LT(pos.titleControl()->x(), 100);  // after the back button, not centred
}

TEST_F(AppBar, TitlesAreCutAfterTwoLinesAndCentredOnesStayWithin230) {
    const QString longTitle =
        QString("Stock transfer between the central warehouse and the harbour store ").repeated(3);
    // The action list is present but empty, which is a different input from leaving it out.
    PavuAppBar bar({.title = longTitle, .actions = QList<QWidget*>{}});
    bar.resize(1000, 56);
    bar.show();
    auto* title = qobject_cast<TextView*>(bar.titleControl());
    ASSERT_NE(title, nullptr);
    EXPECT_LE(title->width(), PavuAppBar::kCenteredTitleMaxWidth);
    EXPECT_EQ(title->visibleLines(title->width()).size(), 2);
    EXPECT_TRUE(title->isElided(title->width()));
    EXPECT_EQ(title->style().fontSize, 18);
    EXPECT_EQ(title->style().fontWeight, 700);
    EXPECT_EQ(bar.actionRow(), nullptr);  // an empty action list shows no row
    // Half of the bar's width of 1000 is 500; the tolerance of 1 covers the rounding in
    // QRect::center.
    EXPECT_NEAR(title->geometry().center().x(), 500, 1);
}

TEST_F(Controls, EmptyAndErrorViews) {
    ListEmptyView plain({});
    EXPECT_EQ(plain.text(), "No Product");
    EXPECT_EQ(plain.button(), nullptr);

    int taps = 0;
    ListEmptyView withButton({.text = QString("No orders"),
                              .buttonText = QString("Add"),
                              .onButtonTap = [&] { ++taps; },
                              .gap = 0});
    // The view has room to spare at 400 x 400, so the picture's place at the top comes from the
    // gap and not from a lack of space.
    withButton.resize(400, 400);
    withButton.show();
    ASSERT_NE(withButton.button(), nullptr);
    EXPECT_EQ(withButton.button()->size(), QSize(176, 44));
    EXPECT_LE(withButton.findChild<AssetImage*>()->y(), 1);  // gap 0: the picture at the top
    click(withButton.button());
    EXPECT_EQ(taps, 1);

    int retries = 0;
    ErrorRetryWidget error([&] { ++retries; });
    error.resize(500, 600);
    error.show();
    EXPECT_EQ(error.retryButton()->height(), 36);
    // Two clicks in a row with no clock change between them must both count, so a user can retry
    // at once.
    click(error.retryButton());
    click(error.retryButton());  // not throttled
    EXPECT_EQ(retries, 2);
    QStringList texts;
    for (auto* t : error.findChildren<TextView*>()) texts << t->text();
    EXPECT_TRUE(texts.contains("Oops!"));
    EXPECT_TRUE(texts.contains("Something went wrong"));
    EXPECT_TRUE(texts.contains("Retry"));
}

TEST_F(Controls, CheckboxAndSwitchOnlyAskTheirOwner) {
    std::vector<bool> asked;
    PavuCheckbox ticked(true);
    ticked.show();
    // The value is the owner's to change: a click only calls the callback with the wanted value,
    // and without a callback it has no effect.
    click(&ticked);  // no callback: nothing happens
    EXPECT_TRUE(ticked.value());
    EXPECT_EQ(ticked.findChild<AssetImage*>()->path(), "images/checkbox_select.svg");

    PavuCheckbox unticked(false, [&](bool v) { asked.push_back(v); });
    unticked.show();
    click(&unticked);
    // The callback receives the opposite of the current value, here true for an unticked box; the
    // switch below, which is on, asks for false.
    EXPECT_EQ(asked, std::vector<bool>{true});

    asked.clear();
    PavuSwitch on(true, [&](bool v) { asked.push_back(v); });
    on.show();
    EXPECT_EQ(on.size(), QSize(40, 40));  // a finger's square round the 34 x 20 track
    click(&on);
    EXPECT_EQ(asked, std::vector<bool>{false});
    EXPECT_TRUE(on.value());  // stays on until the owner says otherwise
    // the track's top left is at 3, 10
    const QImage img = render(on);
    // The track spans x 3 to 37 and y 10 to 30, so y 20 is its middle. Ten in from the right end
    // is 3 + 34 - 10 = 27, where the knob sits when on, and x 9 is bare track.
    EXPECT_EQ(img.pixelColor(9, 20).rgba(), 0xFF008F1Au);   // track in the theme colour
    EXPECT_EQ(img.pixelColor(27, 20).rgba(), 0xFFFFFFFFu);  // knob at the right end
    EXPECT_EQ(img.pixelColor(20, 5).alpha(), 0);            // nothing drawn above the track
    PavuSwitch off(false, {});
    off.show();
    const QImage offImg = render(off);
    EXPECT_EQ(offImg.pixelColor(31, 20).rgba(), 0xFFD0D5DDu);  // grey track
    // Ten in from the left end is 3 + 10 = 13, where the knob sits when off; x 31 is then bare
    // track.
    EXPECT_EQ(offImg.pixelColor(13, 20).rgba(), 0xFFFFFFFFu);  // knob at the left end
}

TEST_F(Controls, LabelsAndIcons) {
    int taps = 0;
    PavuActionIcon icon("images/refresh.svg", {.onTap = [&] { ++taps; }});
    icon.show();
    EXPECT_EQ(icon.sizeHint(), QSize(32, 32));  // 24 plus 4 on each side
    click(&icon);
    EXPECT_EQ(taps, 1);

    PrimaryTitleText required("Name", true);
    ASSERT_NE(required.star(), nullptr);
    EXPECT_EQ(required.star()->size(), QSize(6, 6));
    // The last argument turns the heavier font off, leaving weight 400; without the required flag
    // no star is created at all.
    PrimaryTitleText plain("Name", false, false);
    EXPECT_EQ(plain.star(), nullptr);
    EXPECT_EQ(plain.findChild<TextView*>()->style().fontWeight, 400);

    // The limit of 120 holds for text and image together. The image takes 16 of it, so at most 104
    // is left for the text, which has to be cut.
    TextWithTrailingImage cut("A rather long store name that does not fit",
                              new AssetImage("images/back.svg", {16, 16}), 120);
    cut.show();
    EXPECT_LE(cut.width(), 120);
    EXPECT_TRUE(cut.textView()->isElided(cut.textView()->width()));
}

}  // namespace
