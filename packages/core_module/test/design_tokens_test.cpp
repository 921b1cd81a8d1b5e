#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <cstdlib>
#include <set>
#include <string>

using namespace core_module;

namespace {

// Gradients are sampled at pixel centres, so the first row is a shade past the first stop.
bool near(const QColor& c, QRgb expected, int tolerance = 4) {
    const QColor e = QColor::fromRgba(expected);
    return std::abs(c.red() - e.red()) <= tolerance && std::abs(c.green() - e.green()) <= tolerance &&
           std::abs(c.blue() - e.blue()) <= tolerance && c.alpha() == e.alpha();
}

struct ColorCase {
    const char* name;
    QColor AppColors::*token;
    QRgb value;
};

// every palette token, in declaration order
const ColorCase kPalette[] = {
    {"transparent", &AppColors::transparent, 0x00000000u},
    {"green", &AppColors::green, 0xFF008F1Au},
    {"green1", &AppColors::green1, 0xFFE5F4E8u},
    {"green2", &AppColors::green2, 0xFF32D583u},
    {"theme", &AppColors::theme, 0xFF008F1Au},
    {"theme2", &AppColors::theme2, 0xFF006312u},
    {"theme3", &AppColors::theme3, 0xFFD7F4DBu},
    {"theme5", &AppColors::theme5, 0xFFD7FFDAu},
    {"theme6", &AppColors::theme6, 0xFFE5EFE7u},
    {"theme7", &AppColors::theme7, 0xFF80C78Cu},
    {"theme8", &AppColors::theme8, 0xFFEDFFF0u},
    {"theme9", &AppColors::theme9, 0xFFFBFFF8u},
    {"theme50", &AppColors::theme50, 0xFFEEFFDDu},
    {"text1", &AppColors::text1, 0xFF101828u},
    {"text2", &AppColors::text2, 0xFF667085u},
    {"text3", &AppColors::text3, 0xFF98A2B3u},
    {"text4", &AppColors::text4, 0xFF3D3D3Du},
    {"text6", &AppColors::text6, 0xFF3F3F3Fu},
    {"whiteText", &AppColors::whiteText, 0xFFFFFFFFu},
    {"disableText", &AppColors::disableText, 0xFF9E9E9Eu},
    {"iconBlack", &AppColors::iconBlack, 0xFF57575Bu},
    {"iconGray", &AppColors::iconGray, 0xFFBFC4CDu},
    {"moduleGray", &AppColors::moduleGray, 0xFFD0D5DDu},
    {"dividerGray", &AppColors::dividerGray, 0xFFEBEEF5u},
    {"formGray", &AppColors::formGray, 0xFFF9FAFBu},
    {"backgroundGray", &AppColors::backgroundGray, 0xFFF6F6F6u},
    {"dialogButtonGray", &AppColors::dialogButtonGray, 0xFF818181u},
    {"red", &AppColors::red, 0xFFFF3B30u},
    {"red1", &AppColors::red1, 0xFFCE4C2Cu},
    {"deleteRed", &AppColors::deleteRed, 0xFFD12531u},
    {"backgroundRed", &AppColors::backgroundRed, 0xFFFCDFD3u},
    {"tipsBackgroundRed", &AppColors::tipsBackgroundRed, 0xFFFAE8E6u},
    {"preSale500", &AppColors::preSale500, 0xFFD32F2Fu},
    {"preSale200", &AppColors::preSale200, 0xFFFAC0ACu},
    {"preSaleBackground", &AppColors::preSaleBackground, 0x99FCE3D5u},
    {"linkBlue", &AppColors::linkBlue, 0xFF006DFFu},
    {"buttonBlue", &AppColors::buttonBlue, 0xFF338AFFu},
    {"formTipYellow", &AppColors::formTipYellow, 0xFFF59A23u},
    {"backgroundWhite", &AppColors::backgroundWhite, 0xFFFFFFFFu},
    {"barrier", &AppColors::barrier, 0x4D000000u},
    {"dialogBarrierColor", &AppColors::dialogBarrierColor, 0x4D000000u},
    {"shadow", &AppColors::shadow, 0x40101828u},
    {"tableHeader", &AppColors::tableHeader, 0xFFEEEEEEu},
    {"tableOddCell", &AppColors::tableOddCell, 0xFFFFFFFFu},
    {"blue1", &AppColors::blue1, 0xFF409EFFu},
    {"blue4", &AppColors::blue4, 0xFF3A8EE5u},
    {"blue7", &AppColors::blue7, 0xFF9FCFFFu},
    {"blue8", &AppColors::blue8, 0xFFECF5FFu},
    {"blue9", &AppColors::blue9, 0xFF5269FFu},
    {"blue10", &AppColors::blue10, 0xFFE5F0FFu},
    {"blue11", &AppColors::blue11, 0xFFEBF9FFu},
    {"blue12", &AppColors::blue12, 0xFFD1F3FFu},
    {"chestnut10", &AppColors::chestnut10, 0xFFFFEFEBu},
    {"chestnut30", &AppColors::chestnut30, 0xFFFE5E37u},
    {"chestnut50", &AppColors::chestnut50, 0xFFFCF5F4u},
    {"chestnut80", &AppColors::chestnut80, 0xFFA23C33u},
    {"chestnut100", &AppColors::chestnut100, 0xFFFAE8E6u},
    {"chestnut400", &AppColors::chestnut400, 0xFFE35957u},
    {"chestnut500", &AppColors::chestnut500, 0xFFFEF3F2u},
    {"chestnut600", &AppColors::chestnut600, 0xFFD6675Du},
    {"chestnut700", &AppColors::chestnut700, 0xFFFFDDD5u},
    {"yellow50", &AppColors::yellow50, 0xFFFFF1C2u},
    {"yellow100", &AppColors::yellow100, 0xFFFDB022u},
    {"yellow200", &AppColors::yellow200, 0xFFFFF6EDu},
    {"yellow300", &AppColors::yellow300, 0xFFFB6514u},
    {"yellow500", &AppColors::yellow500, 0xFFEF7A11u},
    {"yellow600", &AppColors::yellow600, 0xFFFE5E37u},
    {"yellow700", &AppColors::yellow700, 0xFFFF8D28u},
    {"yellow800", &AppColors::yellow800, 0xFFE5A000u},
    {"yellow400", &AppColors::yellow400, 0xFFFE7E5Fu},
    {"yellow700Alpha_10", &AppColors::yellow700Alpha_10, 0x1AFF8D28u},
    {"violet100", &AppColors::violet100, 0xFFFFE4FAu},
    {"purple50", &AppColors::purple50, 0xFF5B3AC9u},
    {"purple80", &AppColors::purple80, 0x807248FBu},
    {"purple100", &AppColors::purple100, 0xFF7248FBu},
    {"purple200", &AppColors::purple200, 0xFFB8A3FDu},
    {"purple500", &AppColors::purple500, 0xFFF4F3FFu},
    {"poppy50", &AppColors::poppy50, 0xFFFEF8ECu},
    {"poppy600", &AppColors::poppy600, 0xFFD3580Cu},
    {"poppy500", &AppColors::poppy500, 0xFFD204A9u},
    {"poppy60", &AppColors::poppy60, 0xFFFFF2FCu},
    {"grey10", &AppColors::grey10, 0xFFF8F8F8u},
    {"grey100", &AppColors::grey100, 0xFFE7E7E7u},
    {"grey150", &AppColors::grey150, 0xFFE3E3E3u},
    {"grey200", &AppColors::grey200, 0xFF8A8A8Au},
    {"grey400", &AppColors::grey400, 0xFFEFEFEFu},
    {"black5", &AppColors::black5, 0xFF4F4F4Fu},
};

TEST(DesignTokens, PaletteHoldsEveryTokenValue) {
    EXPECT_EQ(std::size(kPalette), 87u);
    const AppColors& colors = R::color();
    for (const auto& c : kPalette) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((colors.*c.token).rgba(), c.value);
    }
}

TEST(DesignTokens, OpacityBecomesAlphaRoundedHalfAwayFromZero) {
    struct Case {
        double opacity;
        int alpha;
    };
    const Case cases[] = {
        {0.3, 0x4D},   // 76.5
        {0.25, 0x40},  // 63.75
        {0.1, 26},     // 25.5
        {0.54, 0x8A},  // 137.7
        {0.0, 0},     {1.0, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opacity);
        EXPECT_EQ(withOpacity(QColor(Qt::black), c.opacity).alpha(), c.alpha);
    }
    const AppColors& colors = R::color();
    EXPECT_EQ(colors.shadow.rgba(), withOpacity(colors.text1, 0.25).rgba());
    EXPECT_EQ(colors.green, colors.theme);
    EXPECT_EQ(colors.yellow600, colors.chestnut30);
    EXPECT_EQ(colors.tipsBackgroundRed, colors.chestnut100);
}

TEST(DesignTokens, SchemesReplaceOnlyTheirSevenTokens) {
    struct Scheme {
        const char* name;
        std::size_t index;
        QRgb theme, theme2, theme3, theme5, theme6, theme7, theme8;
    };
    const Scheme schemes[] = {
        {"green", 0, 0xFF008F1A, 0xFF006312, 0xFFD7F4DB, 0xFFD7FFDA, 0xFFE5EFE7, 0xFF80C78C, 0xFFEDFFF0},
        {"orange", 1, 0xFFFF5F00, 0xFFFF5F00, 0xFFFF5F00, 0xFFFFEFE6, 0xFFFFDFCC, 0xFFFFAF80, 0xFFFFEFE6},
        {"red", 2, 0xFFED1C24, 0xFFED1C24, 0xFFFECBCB, 0xFFFDE8E9, 0xFFFBD2D3, 0xFFF68E92, 0xFFFDE8E9},
    };
    ASSERT_EQ(R::baseThemeColors().size(), 3u);
    for (const auto& s : schemes) {
        SCOPED_TRACE(s.name);
        const BaseThemeColor& scheme = *R::baseThemeColors()[s.index];
        EXPECT_EQ(scheme.theme.rgba(), s.theme);
        EXPECT_EQ(scheme.theme2.rgba(), s.theme2);
        EXPECT_EQ(scheme.theme3.rgba(), s.theme3);
        EXPECT_EQ(scheme.theme5.rgba(), s.theme5);
        EXPECT_EQ(scheme.theme6.rgba(), s.theme6);
        EXPECT_EQ(scheme.theme7.rgba(), s.theme7);
        EXPECT_EQ(scheme.theme8.rgba(), s.theme8);
        const std::set<std::string> schemeTokens{"theme",  "theme2", "theme3", "theme5",
                                                 "theme6", "theme7", "theme8"};
        for (const auto& c : kPalette) {
            if (schemeTokens.count(c.name)) continue;
            SCOPED_TRACE(c.name);
            EXPECT_EQ((scheme.*c.token).rgba(), c.value);
        }
    }
    EXPECT_EQ(R::baseThemeColors()[1]->green.rgba(), 0xFF008F1Au);  // green stays green in every scheme
}

TEST(DesignTokens, ScalesHoldTheirValues) {
    const DimenGap& g = R::gap();
    const qreal gaps[] = {g.gap2,  g.gap4,  g.gap6,  g.gap8,  g.gap10, g.gap12, g.gap14,
                          g.gap16, g.gap18, g.gap20, g.gap22, g.gap24, g.gap28, g.gap30,
                          g.gap32, g.gap34, g.gap36, g.gap38, g.gap40, g.gap44, g.gap46,
                          g.gap48, g.gap50, g.gap60, g.gap64, g.gap70, g.gap74, g.gap90};
    const qreal expectedGaps[] = {2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 28, 30,
                                  32, 34, 36, 38, 40, 44, 46, 48, 50, 60, 64, 70, 74, 90};
    EXPECT_TRUE(
        std::equal(std::begin(gaps), std::end(gaps), std::begin(expectedGaps), std::end(expectedGaps)));

    const DimenRadius& r = R::radius();
    const qreal radii[] = {r.radius2,  r.radius4,  r.radius6,  r.radius8,  r.radius10,
                           r.radius12, r.radius16, r.radius20, r.radius22, r.radius30,
                           r.radius32, r.radius34, r.radius40, r.radius50, r.dialog};
    const qreal expectedRadii[] = {2, 4, 6, 8, 10, 12, 16, 20, 22, 30, 32, 34, 40, 50, 8};
    EXPECT_TRUE(
        std::equal(std::begin(radii), std::end(radii), std::begin(expectedRadii), std::end(expectedRadii)));

    const DimenPadding& p = R::padding();
    EXPECT_EQ(p.h16v8, QMargins(16, 8, 16, 8));
    EXPECT_EQ(p.h4, QMargins(4, 0, 4, 0));
    EXPECT_EQ(p.h24, QMargins(24, 0, 24, 0));

    struct Style {
        const char* name;
        const TextStyle& style;
        qreal size;
        int weight;
    };
    const DimenTextStyle& s = R::style();
    const Style styles[] = {
        {"displayLarge", s.displayLarge, 57, 400},     {"displayMedium", s.displayMedium, 45, 400},
        {"displaySmall", s.displaySmall, 36, 400},     {"headlineLarge", s.headlineLarge, 32, 400},
        {"headlineMedium", s.headlineMedium, 28, 400}, {"headlineSmall", s.headlineSmall, 24, 400},
        {"titleLarge", s.titleLarge, 22, 400},         {"titleMedium", s.titleMedium, 16, 500},
        {"titleSmall", s.titleSmall, 14, 500},         {"bodyLarge", s.bodyLarge, 16, 400},
        {"bodyMedium", s.bodyMedium, 14, 400},         {"bodySmall", s.bodySmall, 12, 400},
        {"labelLarge", s.labelLarge, 14, 500},         {"labelMedium", s.labelMedium, 12, 500},
        {"labelSmall", s.labelSmall, 10, 500},
    };
    for (const auto& st : styles) {
        SCOPED_TRACE(st.name);
        EXPECT_EQ(st.style.fontSize, st.size);
        EXPECT_EQ(st.style.fontWeight, st.weight);
        EXPECT_EQ(st.style.color.rgba(), 0xFF101828u);
        EXPECT_EQ(st.style.letterSpacing, 0);
        const QFont f = st.style.font();
        EXPECT_EQ(f.families(), QStringList{"Inter"});
        EXPECT_EQ(f.pixelSize(), qRound(st.size));
        EXPECT_EQ(f.weight(), st.weight);
    }
}

TEST(AppThemeBuild, ChoosesTheSchemeByThePrimaryColourOnly) {
    struct Case {
        const char* name;
        std::optional<QColor> primary;
        QRgb expectedPrimary;
        std::size_t scheme;
    };
    const Case cases[] = {
        {"no primary", std::nullopt, 0xFF008F1A, 0},
        {"green", QColor::fromRgba(0xFF008F1A), 0xFF008F1A, 0},
        {"orange", QColor::fromRgba(0xFFFF5F00), 0xFFFF5F00, 1},
        {"red", QColor::fromRgba(0xFFED1C24), 0xFFED1C24, 2},
        // a colour no scheme has: used as primary, while every scheme token stays green
        {"stored colour from elsewhere", QColor::fromRgba(0xFF1234AB), 0xFF1234AB, 0},
        // orange's theme3 equals its theme, but only `theme` is compared; alpha counts too
        {"orange at half alpha", QColor::fromRgba(0x80FF5F00), 0x80FF5F00, 0},
        {"red's pale tint", QColor::fromRgba(0xFFFECBCB), 0xFFFECBCB, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AppTheme t = buildAppTheme(c.primary, TargetPlatform::windows);
        EXPECT_EQ(t.primaryColor.rgba(), c.expectedPrimary);
        EXPECT_EQ(t.progressIndicatorColor.rgba(), c.expectedPrimary);
        EXPECT_EQ(t.cursorColor.rgba(), c.expectedPrimary);
        EXPECT_EQ(t.palette().color(QPalette::Highlight).rgba(), c.expectedPrimary);
        ASSERT_TRUE(t.colorThemeExtension);
        // the very object of R::baseThemeColors(), not a copy
        EXPECT_EQ(t.colorThemeExtension->colors.get(), R::baseThemeColors()[c.scheme].get());
    }
}

TEST(AppThemeBuild, FixedValues) {
    struct Case {
        TargetPlatform platform;
        int inset;
        PageTransition transition;
    };
    const Case cases[] = {
        {TargetPlatform::windows, 24, PageTransition::horizontalSlide},
        {TargetPlatform::macOS, 24, PageTransition::horizontalSlide},
        {TargetPlatform::linux, 24, PageTransition::platformDefault},
        {TargetPlatform::android, 16, PageTransition::zoom},
        {TargetPlatform::iOS, 16, PageTransition::horizontalSlide},
    };
    for (const auto& c : cases) {
        const AppTheme t = buildAppTheme(std::nullopt, c.platform);
        EXPECT_EQ(t.dialog.insetPadding, QMargins(c.inset, 0, c.inset, 0));
        EXPECT_EQ(t.pageTransition, c.transition);
    }
    const AppTheme t = buildAppTheme(std::nullopt, TargetPlatform::windows);
    EXPECT_EQ(t.fontFamily, "Inter");
    EXPECT_EQ(t.fontFamilyFallback, QStringList{"Inter"});
    EXPECT_EQ(t.scaffoldBackgroundColor.rgba(), 0xFFF6F6F6u);
    EXPECT_EQ(t.divider.color.rgba(), 0xFFEBEEF5u);
    EXPECT_EQ(t.divider.thickness, 0.5);
    EXPECT_EQ(t.appBar.titleTextStyle,
              R::style().bodyMedium.withColor(QColor::fromRgba(0xFF667085)).withWeight(700));
    EXPECT_EQ(t.dialog.barrierColor.rgba(), 0x4D000000u);
    EXPECT_EQ(t.bottomSheet.modalBarrierColor.rgba(), 0x4D000000u);
    EXPECT_EQ(t.inputDecoration.contentPadding, QMargins(12, 14, 12, 14));
    EXPECT_EQ(t.inputDecoration.enabledBorder, (OutlineBorder{8, QColor::fromRgba(0xFFD0D5DD), 1}));
    EXPECT_EQ(t.inputDecoration.focusedBorder, (OutlineBorder{8, QColor(Qt::black), 1}));
    EXPECT_EQ(t.inputDecoration.hintStyle.color.rgba(), 0xFF98A2B3u);
    EXPECT_EQ(t.textTheme, R::style());
}

class InitDimen : public ::testing::Test {
protected:
    void TearDown() override { R::setColorThemeExtension({}); }
};

TEST_F(InitDimen, TakesTheWindowSizeAndTheThemesScheme) {
    QWidget window;
    window.resize(1280, 720);
    auto* inner = new QLabel("x", &window);
    applyAppTheme(buildAppTheme(QColor::fromRgba(0xFFED1C24)), &window);
    initDimen(*inner);
    EXPECT_EQ(R::dimen().screenWidth, 1280);
    EXPECT_EQ(R::dimen().screenHeight, 720);
    EXPECT_EQ(R::dimen().toolbarHeight, 56);
    EXPECT_EQ(R::colorThemeExtension().colors.get(), R::baseThemeColors()[2].get());
    EXPECT_EQ(colorsOf(*inner).get(), R::baseThemeColors()[2].get());
}

TEST_F(InitDimen, AContextWithoutThemeGetsAFreshGreenScheme) {
    QWidget bare;
    bare.resize(400, 300);
    initDimen(bare);
    const auto& active = R::colorThemeExtension().colors;
    EXPECT_EQ(active->theme.rgba(), 0xFF008F1Au);
    EXPECT_NE(active.get(), R::baseThemeColors()[0].get());
    const auto fromContext = colorsOf(bare);
    EXPECT_EQ(fromContext->theme.rgba(), 0xFF008F1Au);
    EXPECT_NE(fromContext.get(), R::baseThemeColors()[0].get());
}

TEST_F(InitDimen, PageBackgroundBandStartsWithTheSchemesTint) {
    QWidget window;
    window.resize(300, 400);
    applyAppTheme(buildAppTheme(QColor::fromRgba(0xFFFF5F00)), &window);
    initDimen(window);
    PageBgView view(nullptr);
    view.resize(300, 400);
    QImage image(view.size(), QImage::Format_ARGB32);
    view.render(&image);
    EXPECT_EQ(PageBgView::bandHeight(), 116);
    EXPECT_TRUE(near(image.pixelColor(150, 0), 0xFFFF5F00u));
    EXPECT_EQ(image.pixelColor(150, 399).rgba(), 0xFFF6F6F6u);     // below the band
    EXPECT_TRUE(near(image.pixelColor(150, 115), 0xFFF6F6F6u));    // the band ends in the grey
    EXPECT_TRUE(near(image.pixelColor(150, 81), 0xFFFFEFE6u, 6));  // theme8 at 0.7 of the band
}

}  // namespace
