#include "core_base/src/di/di.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/language/language_service.h"
#include "core_module/src/services/theme/theme_color_service.h"
#include "tests/support/await_task.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWidget>

using namespace core_module;
using pavu_test::await;
using zq_storage_kit::KVStorageService;

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        kv = open();
    }
    void TearDown() override {
        DI::reset();
        LanguageService::applyLocale(LanguageMode::en);
    }
    std::shared_ptr<KVStorageService> open() {
        auto store = std::make_shared<KVStorageService>(QStringLiteral("dev"), prefsPath());
        store->init();
        return store;
    }
    QString prefsPath() const { return dir.filePath(QStringLiteral("prefs.json")); }
    QByteArray prefsFile() const {
        QFile f(prefsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    std::shared_ptr<KVStorageService> kv;
};

}  // namespace

TEST(LanguageModeTest, TagsReadBackExactlyOrAsEnglish) {
    struct Case {
        const char* tag;
        LanguageMode mode;
    };
    constexpr Case kCases[] = {
        {"en-US,en", LanguageMode::en}, {"fr-FR", LanguageMode::fr}, {"zh-CN,zh", LanguageMode::zh},
        {"ar-SA", LanguageMode::ar},    {"sw-KE", LanguageMode::sw}, {"ha-NG", LanguageMode::ha},
        {"pt-AO", LanguageMode::pt},    {"de-DE", LanguageMode::en}, {"fr", LanguageMode::en},
        {"", LanguageMode::en},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(languageModeFromTag(QString::fromLatin1(c.tag)), c.mode);
        if (c.mode != LanguageMode::en || QLatin1String(c.tag) == QLatin1String("en-US,en")) {
            EXPECT_EQ(languageTag(c.mode), QString::fromLatin1(c.tag));
        }
    }
}

TEST_F(AppSettingsTest, StoredLanguageIsLoadedAtStart) {
    struct Case {
        std::optional<QString> stored;
        LanguageMode mode;
    };
    const Case kCases[] = {{QStringLiteral("fr-FR"), LanguageMode::fr},
                           {QStringLiteral("de-DE"), LanguageMode::en},
                           {std::nullopt, LanguageMode::en}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stored.value_or("none").toStdString());
        if (c.stored)
            ASSERT_TRUE(await(kv->setValue(LanguageService::kStorageKey, *c.stored)));
        else
            ASSERT_TRUE(await(kv->remove(LanguageService::kStorageKey)));
        LanguageService language(open());
        await(language.init());
        EXPECT_EQ(language.mode(), c.mode);
    }
}

TEST_F(AppSettingsTest, ChangingLanguageStoresTellsTheBlocSetsTheHeaderAndTheDirection) {
    auto bloc =
        std::make_shared<AppBloc>(LanguageMode::en, QColor::fromRgba(ThemeColorService::kDefaultColor));
    DI::registerSingleton<AppBloc>(bloc);
    QStringList headers;
    LanguageService language(kv, [&](const QString& n, const QString& v) { headers << n + "=" + v; });
    await(language.init());
    QWidget widget;
    EXPECT_EQ(widget.layoutDirection(), Qt::LeftToRight);

    // the current language: nothing is written, told or sent
    await(language.changeLanguage(LanguageMode::en));
    EXPECT_TRUE(prefsFile().isEmpty());
    EXPECT_TRUE(headers.isEmpty());
    EXPECT_EQ(bloc->state().languageMode, LanguageMode::en);

    await(language.changeLanguage(LanguageMode::ar));
    EXPECT_EQ(await(open()->get<QString>(LanguageService::kStorageKey)), QStringLiteral("ar-SA"));
    EXPECT_TRUE(prefsFile().contains("\"dev_language_storage_key\":\"ar-SA\""));
    EXPECT_EQ(language.mode(), LanguageMode::ar);
    EXPECT_EQ(bloc->state().languageMode, LanguageMode::ar);
    EXPECT_EQ(headers, QStringList{"Accept-Language=ar-SA"});
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(widget.layoutDirection(), Qt::RightToLeft);
    QWidget later;
    EXPECT_EQ(later.layoutDirection(), Qt::RightToLeft);

    // Kiswahili has no table: English texts, left to right, but its own tag in the header
    await(language.changeLanguage(LanguageMode::sw));
    EXPECT_EQ(headers.last(), QStringLiteral("Accept-Language=sw-KE"));
    EXPECT_EQ(widget.layoutDirection(), Qt::LeftToRight);
}

TEST_F(AppSettingsTest, PrimaryColourIsStoredAsArgb) {
    ThemeColorService fresh(kv);
    await(fresh.init());
    EXPECT_EQ(fresh.primaryColor().rgba(), 0xFF008F1Au);

    const QColor halfRed = QColor::fromRgba(0x80FF0000);
    auto bloc = std::make_shared<AppBloc>(LanguageMode::en, fresh.primaryColor());
    DI::registerSingleton<AppBloc>(bloc);
    EXPECT_TRUE(await(fresh.setPrimaryColor(halfRed)));
    EXPECT_EQ(bloc->state().primaryColor, halfRed);
    EXPECT_TRUE(prefsFile().contains("\"dev_theme_color_primary\":2164195328"));

    ThemeColorService restored(open());
    await(restored.init());
    EXPECT_EQ(restored.primaryColor(), halfRed);
    EXPECT_EQ(restored.primaryColor().alpha(), 128);
}

TEST_F(AppSettingsTest, FailedColourWriteKeepsTheColourForThisRun) {
    QTemporaryDir other;
    QFile blocker(other.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    auto broken =
        std::make_shared<KVStorageService>(QStringLiteral("dev"), blocker.fileName() + "/prefs.json");
    broken->init();
    auto bloc =
        std::make_shared<AppBloc>(LanguageMode::en, QColor::fromRgba(ThemeColorService::kDefaultColor));
    DI::registerSingleton<AppBloc>(bloc);

    ThemeColorService theme(broken);
    await(theme.init());
    EXPECT_FALSE(await(theme.setPrimaryColor(Qt::blue)));
    EXPECT_EQ(theme.primaryColor(), QColor(Qt::blue));
    EXPECT_EQ(bloc->state().primaryColor, QColor(Qt::blue));
}

TEST(AppBlocTest, EachEventReplacesItsPartOfTheState) {
    AppBloc bloc(LanguageMode::fr, Qt::green);
    EXPECT_EQ(bloc.state(), (AppState{LanguageMode::fr, Qt::green, true}));
    bloc.add(AppNetworkChanged{false});
    EXPECT_EQ(bloc.state(), (AppState{LanguageMode::fr, Qt::green, false}));
    bloc.add(AppUpdateLanguage{LanguageMode::pt});
    bloc.add(AppThemePrimaryColorChanged{Qt::red});
    EXPECT_EQ(bloc.state(), (AppState{LanguageMode::pt, Qt::red, false}));
    bloc.close();
}
