// The theme page offscreen: a tap moves the border only; Confirm re-themes; a stored colour that
// is none of the three marks no card.
#include "user_module/src/presentation/profile/custom_theme_page.h"
#include "tests/support/design_system_audit.h"

#include "core_base/src/di/di.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/theme/theme_color_service.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "tests/support/event_wait.h"
#include "user_module/src/application/custom_theme/custom_theme_bloc.h"
#include "user_module/test/quick_login_fixture.h"

#include <QCoreApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace user_module {
namespace {

// What was queued so far has run.
void settleThemePage() {
    pavu_test::drainPostedEvents();
}

class CustomThemePageTest : public testing::ThemePrefsFixture {
protected:
    // A fatal failure in the base SetUp ends only that function, so the macro is needed to leave
    // this one as well.
    void SetUp() override {
        testing::loadQuickLoginTexts();
        ASSERT_NO_FATAL_FAILURE(ThemePrefsFixture::SetUp());
    }
    // The page goes first, while the service and the base fixture's objects it works with still
    // exist; the base is torn down last.
    void TearDown() override {
        page.reset();
        core_module::DI::unregister<core_module::ThemeColorService>();
        ThemePrefsFixture::TearDown();
    }
    // A null value means no stored colour. The service is registered before the page is built,
    // because the page's constructor is given nothing and the service reaches it only from
    // outside.
    CustomThemePage& open(std::optional<qint64> stored) {
        service = themeService(stored);
        core_module::DI::registerSingleton<core_module::ThemeColorService>(service);
        page = std::make_unique<CustomThemePage>();
        page->resize(800, 600);
        page->show();
        settleThemePage();
        return *page;
    }
    // One flag per card in display order, so a test can check that the old mark went away as well
    // as that the new one came.
    std::vector<bool> marks() const {
        std::vector<bool> marked;
        for (auto* cell : page->desktop()->body()->cells()) marked.push_back(cell->isMarked());
        return marked;
    }

    std::shared_ptr<core_module::ThemeColorService> service;
    // Declared after the service, so it would also be destroyed before it.
    std::unique_ptr<CustomThemePage> page;
};

TEST_F(CustomThemePageTest, ATapMovesTheBorderOnlyAndConfirmStoresAndRethemes) {
    auto& p = open(std::nullopt);
    // Fatal on purpose, as the click below indexes the third card.
    ASSERT_EQ(p.desktop()->body()->cells().size(), 3u);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    QTest::mouseClick(p.desktop()->body()->cells()[2], Qt::LeftButton);
    settleThemePage();
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    // The third card is marked by now, but the colour in force and the storage must still be
    // untouched.
    EXPECT_EQ(service->primaryColor(), QColor::fromRgba(0xFF008F1A));
    EXPECT_FALSE(storedColor());

    p.desktop()->body()->confirmButton()->gestureDetector()->tap();
    settleThemePage();
    EXPECT_EQ(service->primaryColor(), QColor::fromRgba(0xFFED1C24));
    EXPECT_EQ(app->state().primaryColor, QColor::fromRgba(0xFFED1C24));
    EXPECT_EQ(storedColor(), qint64(0xFFED1C24));
    // Re-theming must not reset the choice: the third card keeps its mark after Confirm.
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
}

TEST_F(CustomThemePageTest, AStoredColourThatIsNoneOfTheThreeMarksNoCard) {
    // 0xFF123456 is a valid colour without a card. The page has to accept it and mark nothing, not
    // fall back to the first card.
    open(qint64(0xFF123456));
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false}));
}

// The page in the theme the root view gives: the theme's family, every control framed.
TEST_F(CustomThemePageTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    // Put in force before open() builds the page, so the widgets are created under this theme.
    const pavu_test::ApplicationThemeScope theme;
    EXPECT_EQ(pavu_test::designSystemReport(open(std::nullopt)), "");
}

}  // namespace
}  // namespace user_module
