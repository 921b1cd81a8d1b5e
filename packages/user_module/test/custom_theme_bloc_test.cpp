// The theme choice: a tap marks a colour only; Confirm stores and announces it.
#include "user_module/src/application/custom_theme/custom_theme_bloc.h"

#include "core_module/src/di/di.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/theme/theme_color_service.h"
#include "tests/support/await_task.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace user_module {
namespace {

void settleCustomTheme() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class CustomThemeBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        storage = std::make_shared<zq_storage_kit::KVStorageService>(
            QStringLiteral("dev"), folder.filePath(QStringLiteral("prefs.json")));
        storage->init();
        app = std::make_shared<core_module::AppBloc>(core_module::LanguageMode::en,
                                                     QColor::fromRgba(0xFF008F1A));
        core_module::DI::registerSingleton<core_module::AppBloc>(app);
    }
    void TearDown() override {
        app->close();
        core_module::DI::unregister<core_module::AppBloc>();
    }
    std::shared_ptr<core_module::ThemeColorService> startWith(std::optional<qint64> stored) {
        if (stored) pavu_test::await(storage->setValue(core_module::ThemeColorService::kStorageKey, *stored));
        auto service = std::make_shared<core_module::ThemeColorService>(storage);
        pavu_test::await(service->init());
        return service;
    }
    std::optional<qint64> storedColor() {
        return pavu_test::await(storage->get<qint64>(core_module::ThemeColorService::kStorageKey));
    }

    QTemporaryDir folder;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<core_module::AppBloc> app;
};

TEST_F(CustomThemeBlocTest, ATapMovesTheMarkOnlyAndConfirmStoresAndRethemes) {
    auto service = startWith(std::nullopt);
    CustomThemeBloc bloc(service);
    EXPECT_EQ(bloc.state().colors, customThemeColors());
    EXPECT_EQ(bloc.state().selectedColor, QColor::fromRgba(0xFF008F1A));

    bloc.add(CustomThemeChangeEvent{QColor::fromRgba(0xFFFF5F00)});
    settleCustomTheme();
    EXPECT_EQ(bloc.state().selectedColor, QColor::fromRgba(0xFFFF5F00));
    EXPECT_EQ(service->primaryColor(), QColor::fromRgba(0xFF008F1A));
    EXPECT_EQ(storedColor(), std::nullopt);

    const auto before = bloc.state();
    bloc.add(CustomThemeConfirmEvent{});
    settleCustomTheme();
    EXPECT_EQ(bloc.state(), before);
    EXPECT_EQ(service->primaryColor(), QColor::fromRgba(0xFFFF5F00));
    EXPECT_EQ(storedColor(), qint64(0xFFFF5F00));
    EXPECT_EQ(app->state().primaryColor, QColor::fromRgba(0xFFFF5F00));
    bloc.close();
}

TEST_F(CustomThemeBlocTest, ConfirmingTheColourInForceStoresAndAnnouncesItAgain) {
    auto service = startWith(qint64(0xFFED1C24));
    CustomThemeBloc bloc(service);
    EXPECT_EQ(bloc.state().selectedColor, QColor::fromRgba(0xFFED1C24));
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
    CustomThemeBloc bloc(startWith(std::nullopt));
    EXPECT_EQ(
        bloc.state().toString(),
        QStringLiteral("CustomThemeState(colors: [Color(0xff008f1a), Color(0xffff5f00), Color(0xffed1c24)], "
                       "selectedColor: Color(0xff008f1a))"));
    bloc.close();
}

}  // namespace
}  // namespace user_module
