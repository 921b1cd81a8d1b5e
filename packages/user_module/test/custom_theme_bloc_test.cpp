// The theme choice: a tap marks a colour only; Confirm stores and announces it.
#include "user_module/src/application/custom_theme/custom_theme_bloc.h"

#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/theme/theme_color_service.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "user_module/test/quick_login_fixture.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace user_module {
namespace {

// What was queued so far has run.
void settleCustomTheme() {
    pavu_test::drainPostedEvents();
}

class CustomThemeBlocTest : public testing::ThemePrefsFixture {};

TEST_F(CustomThemeBlocTest, ATapMovesTheMarkOnlyAndConfirmStoresAndRethemes) {
    // With nothing stored the service falls back to 0xFF008F1A, which the bloc then starts with as
    // its selection.
    auto service = themeService(std::nullopt);
    CustomThemeBloc bloc(service);
    EXPECT_EQ(bloc.state().colors, customThemeColors());
    EXPECT_EQ(bloc.state().selectedColor, QColor::fromRgba(0xFF008F1A));

    bloc.add(CustomThemeChangeEvent{QColor::fromRgba(0xFFFF5F00)});
    settleCustomTheme();
    EXPECT_EQ(bloc.state().selectedColor, QColor::fromRgba(0xFFFF5F00));
    // The tap lives in the bloc's state alone: the service keeps the old colour and storage stays
    // empty.
    EXPECT_EQ(service->primaryColor(), QColor::fromRgba(0xFF008F1A));
    EXPECT_EQ(storedColor(), std::nullopt);

    // Kept to show that Confirm leaves the state as it was; its effects are in the service, the
    // storage and the app bloc.
    const auto before = bloc.state();
    bloc.add(CustomThemeConfirmEvent{});
    settleCustomTheme();
    EXPECT_EQ(bloc.state(), before);
    EXPECT_EQ(service->primaryColor(), QColor::fromRgba(0xFFFF5F00));
    // Colours are stored as their unsigned ARGB value: 0xFFFF5F00 is 4294926080, too large for a
    // signed 32-bit number, hence qint64.
    EXPECT_EQ(storedColor(), qint64(0xFFFF5F00));
    EXPECT_EQ(app->state().primaryColor, QColor::fromRgba(0xFFFF5F00));
    bloc.close();
}

TEST_F(CustomThemeBlocTest, ConfirmingTheColourInForceStoresAndAnnouncesItAgain) {
    auto service = themeService(qint64(0xFFED1C24));
    CustomThemeBloc bloc(service);
    EXPECT_EQ(bloc.state().selectedColor, QColor::fromRgba(0xFFED1C24));
    // Storage is emptied and the app bloc moved to another colour, while the service still holds
    // 0xFFED1C24. Both checks below can then pass only if Confirm writes and announces even when
    // the service's colour doesn't change.
    pavu_test::await(storage->remove(core_module::ThemeColorService::kStorageKey));
    app->add(core_module::AppThemePrimaryColorChanged{QColor::fromRgba(0xFF008F1A)});
    settleCustomTheme();
    bloc.add(CustomThemeConfirmEvent{});
    settleCustomTheme();
    EXPECT_EQ(storedColor(), qint64(0xFFED1C24));
    EXPECT_EQ(app->state().primaryColor, QColor::fromRgba(0xFFED1C24));
    bloc.close();
}

TEST_F(CustomThemeBlocTest, TheStateReadsAsText) {
    CustomThemeBloc bloc(themeService(std::nullopt));
    // Colours read as eight lower-case hex digits with alpha first, so 0xFF008F1A becomes
    // Color(0xff008f1a).
    EXPECT_EQ(
        bloc.state().toString(),
        QStringLiteral("CustomThemeState(colors: [Color(0xff008f1a), Color(0xffff5f00), Color(0xffed1c24)], "
                       "selectedColor: Color(0xff008f1a))"));
    bloc.close();
}

}  // namespace
}  // namespace user_module
