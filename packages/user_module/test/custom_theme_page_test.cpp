// The theme page offscreen: a tap moves the border only; Confirm re-themes; a stored colour that
// is none of the three marks no card.
#include "user_module/src/presentation/profile/custom_theme_page.h"

#include "core_module/generated/l10n/l10n.h"
#include "core_module/src/di/di.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/theme/theme_color_service.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "tests/support/await_task.h"
#include "user_module/src/application/custom_theme/custom_theme_bloc.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace user_module {
namespace {

void settleThemePage() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class CustomThemePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        ASSERT_TRUE(folder.isValid());
        storage = std::make_shared<zq_storage_kit::KVStorageService>(
            QStringLiteral("dev"), folder.filePath(QStringLiteral("prefs.json")));
        storage->init();
        app = std::make_shared<core_module::AppBloc>(core_module::LanguageMode::en,
                                                     QColor::fromRgba(0xFF008F1A));
        core_module::DI::registerSingleton<core_module::AppBloc>(app);
    }
    void TearDown() override {
        page.reset();
        core_module::DI::unregister<core_module::ThemeColorService>();
        app->close();
        core_module::DI::unregister<core_module::AppBloc>();
    }
    CustomThemePage& open(std::optional<qint64> stored) {
        if (stored) pavu_test::await(storage->setValue(core_module::ThemeColorService::kStorageKey, *stored));
        service = std::make_shared<core_module::ThemeColorService>(storage);
        pavu_test::await(service->init());
        core_module::DI::registerSingleton<core_module::ThemeColorService>(service);
        page = std::make_unique<CustomThemePage>();
        page->resize(800, 600);
        page->show();
        settleThemePage();
        return *page;
    }
    std::vector<bool> marks() const {
        std::vector<bool> marked;
        for (auto* cell : page->desktop()->body()->cells()) marked.push_back(cell->isMarked());
        return marked;
    }

    QTemporaryDir folder;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<core_module::AppBloc> app;
    std::shared_ptr<core_module::ThemeColorService> service;
    std::unique_ptr<CustomThemePage> page;
};

TEST_F(CustomThemePageTest, ATapMovesTheBorderOnlyAndConfirmStoresAndRethemes) {
    auto& p = open(std::nullopt);
    ASSERT_EQ(p.desktop()->body()->cells().size(), 3u);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    QTest::mouseClick(p.desktop()->body()->cells()[2], Qt::LeftButton);
    settleThemePage();
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(service->primaryColor(), QColor::fromRgba(0xFF008F1A));
    EXPECT_FALSE(pavu_test::await(storage->get<qint64>(core_module::ThemeColorService::kStorageKey)));

    p.desktop()->body()->confirmButton()->gestureDetector()->tap();
    settleThemePage();
    EXPECT_EQ(service->primaryColor(), QColor::fromRgba(0xFFED1C24));
    EXPECT_EQ(app->state().primaryColor, QColor::fromRgba(0xFFED1C24));
    EXPECT_EQ(pavu_test::await(storage->get<qint64>(core_module::ThemeColorService::kStorageKey)),
              qint64(0xFFED1C24));
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
}

TEST_F(CustomThemePageTest, AStoredColourThatIsNoneOfTheThreeMarksNoCard) {
    open(qint64(0xFF123456));
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace user_module
