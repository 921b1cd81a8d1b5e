/*
 * Drives the language page by real mouse clicks and checks what a choice does to the rows, the
 * title, the preferences file, the request header and the application bloc. A test first calls
 * startWith, which stores a tag, makes the service from it and registers the service and the
 * application bloc, and then openPage, which needs both. A click changes the page's own state
 * first; the service then stores and applies the choice and ends by calling the header setter, so
 * the tests spin until the header has changed. Two further tests cover the theme colour and font
 * of the page, and one checks the router binding without the fixture.
 */
#include "user_module/src/presentation/screen/language_page.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/language/language_service.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/event_wait.h"
#include "user_module/src/application/language/language_bloc.h"
#include "user_module/src/presentation/router/user_router_binding.h"
#include "user_module/src/presentation/widget/language_item.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace user_module {
namespace {

using core_module::DI;
using core_module::LanguageMode;
using core_module::LanguageService;

// What was queued so far has run.
void settle() {
    pavu_test::drainPostedEvents();
}

// The settings store in a temporary folder, the API client whose "Accept-Language" the service
// sets, the application bloc and a recording log.
class LanguagePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Also called from inside a test that starts over after DI::reset, so it registers the
        // logger anew and replaces the client. The folder and the sink are members and carry over.
        ASSERT_TRUE(folder.isValid());
        DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        // The header starts with a value that differs from what the tested choices set, so an
        // unchanged "en-US,en" shows that the setter has not run.
        api = std::make_shared<zq_http_kit::ApiService>(
            "http://127.0.0.1:9", std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{},
            zq_http_kit::HeaderMap{{"Accept-Language", "en-US,en"}});
    }
    void TearDown() override {
        // The page goes before the registrations, so it is destroyed while the services it was
        // opened with can still be found. The locale and the theme are set through static calls
        // and outlive the fixture, hence their return to English and green for the next test.
        page.reset();
        DI::reset();
        LanguageService::applyLocale(LanguageMode::en);
        core_module::R::setColorThemeExtension({std::make_shared<core_module::GreenThemeColor>()});
    }

    // The service as start-up makes it, with `storedTag` under its key (none: nothing stored).
    void startWith(std::optional<QString> storedTag) {
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"), prefsPath());
        storage->init();
        if (storedTag) {
            // Awaited before the service is made: its init reads this key, and a write still under
            // way could be missed.
            ASSERT_TRUE(pavu_test::await(storage->setValue(LanguageService::kStorageKey, *storedTag)));
        }
        language = std::make_shared<LanguageService>(storage);
        pavu_test::await(language->init());
        // Installed after init, so loading the stored language does not touch the header; a call
        // here belongs to a later change.
        language->setHeaderSetter([this](const QString& name, const QString& value) {
            // the page already shows the new choice when the service ends
            if (page) stateWhenStored = page->bloc().state().language;
            api->setHeader(name.toStdString(), value.toStdString());
        });
        // Both must be registered before the page is made. The bloc gets the mode that init has
        // just read, so the application and the service start in agreement.
        DI::registerSingleton<LanguageService>(language);
        DI::registerSingleton<core_module::AppBloc>(
            std::make_shared<core_module::AppBloc>(language->mode(), QColor(0xFF008F1A)));
    }
    LanguagePage& openPage() {
        page = std::make_unique<LanguagePage>();
        page->resize(480, 640);
        page->show();
        settle();
        return *page;
    }
    QString prefsPath() const { return folder.filePath(QStringLiteral("prefs.json")); }
    QByteArray prefsFile() const {
        QFile file(prefsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::vector<bool> selection() const {
        std::vector<bool> rows;
        // One flag per row in the page's order. A plain list, rather than the index of the chosen
        // row, also shows two marked rows or none.
        for (auto* item : page->items()) rows.push_back(item->isSelected());
        return rows;
    }
    QString title() const {
        return qobject_cast<core_module::TextView*>(page->appBar()->titleControl())->text();
    }
    std::string acceptLanguage() const { return api->headers().get("Accept-Language").value_or(""); }
    int loggedCount(const QString& message) const {
        int n = 0;
        // The comparison counts as 1 or 0. Whole messages are compared, not parts of them.
        for (const auto& r : sink->records) n += r.message == message;
        return n;
    }

    // Declared first and so destroyed last: the folder is removed after the storage and the page
    // that may use its file are gone.
    QTemporaryDir folder;
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<LanguageService> language;
    std::unique_ptr<LanguagePage> page;
    // Stays empty until the header setter runs with a page open, so it tells both whether the
    // service got that far and what the page showed at that moment.
    std::optional<LanguageMode> stateWhenStored;
};

TEST_F(LanguagePageTest, ShowsTheFourLanguagesInOrderWithTheOneInForceMarked) {
    startWith(std::nullopt);
    openPage();
    EXPECT_EQ(title(), QStringLiteral("Language"));
    std::vector<QString> texts;
    for (auto* item : page->items()) {
        texts.push_back(item->text());
        // found by its name, and says whether it is the chosen one
        auto* accessible = QAccessible::queryAccessibleInterface(item);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), item->text());
        // The accessible state must follow the row's own flag, for the marked row as well as for
        // the three others.
        EXPECT_EQ(accessible->state().checked, item->isSelected());
    }
    EXPECT_EQ(texts, (std::vector<QString>{"English", "Français", "Português", "中文"}));
    // Nothing is stored, so English is in force and its row is the marked one.
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(page->items()[0]->checkImage()->path(), LanguageItem::kSelectedImage);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(page->items()[i]->checkImage()->path(), LanguageItem::kNormalImage);
}

TEST_F(LanguagePageTest, TappingTheSelectedRowChangesAndWritesNothing) {
    startWith(QStringLiteral("fr-FR"));
    openPage();
    ASSERT_EQ(selection(), (std::vector<bool>{false, true, false, false}));
    // The raw bytes are kept, so even a write of the same value in another layout would show.
    const QByteArray before = prefsFile();
    QTest::mouseClick(page->items()[1], Qt::LeftButton);
    // the service's answer to the same language; a write would have started before it
    ASSERT_TRUE(pavu_test::spinUntil([&] { return loggedCount(QStringLiteral("Same Language!")) > 0; }));
    // The log line comes from within the service's answer; what that answer still queued runs
    // here, before the unchanged state is checked.
    settle();
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(loggedCount(QStringLiteral("Same Language!")), 1);
    EXPECT_EQ(prefsFile(), before);
    EXPECT_EQ(language->mode(), LanguageMode::fr);
    EXPECT_EQ(acceptLanguage(), "en-US,en");  // never set again
    EXPECT_FALSE(stateWhenStored);
}

TEST_F(LanguagePageTest, AnotherRowIsSelectedAtOnceStoredAndApplied) {
    startWith(std::nullopt);
    openPage();
    QTest::mouseClick(page->items()[3], Qt::LeftButton);
    // Read straight after the click, without running the event loop: the row must not wait for the
    // storage.
    EXPECT_EQ(page->bloc().state().language, LanguageMode::zh);
    // the service ends by setting the header
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return acceptLanguage() == "zh-CN,zh" && title() == QStringLiteral("语言"); }));
    // The header and the title can be right while further repaint or state events are still
    // queued; the rows are compared after those.
    settle();
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, false, true}));
    // Recorded inside the header setter, so the page had moved to Chinese before the service
    // finished and not as a result of it.
    EXPECT_EQ(stateWhenStored, LanguageMode::zh);
    // What is stored is the full header form of the language, the same text that acceptLanguage
    // gives.
    EXPECT_EQ(pavu_test::await(storage->get<QString>(LanguageService::kStorageKey)),
              QStringLiteral("zh-CN,zh"));
    EXPECT_EQ(acceptLanguage(), "zh-CN,zh");
    EXPECT_EQ(DI::get<core_module::AppBloc>()->state().languageMode, LanguageMode::zh);
    EXPECT_EQ(title(), QStringLiteral("语言"));
    EXPECT_EQ(page->items()[3]->checkImage()->path(), LanguageItem::kSelectedImage);
    EXPECT_EQ(page->items()[0]->checkImage()->path(), LanguageItem::kNormalImage);

    // and back, from the new language
    QTest::mouseClick(page->items()[2], Qt::LeftButton);
    // The title is part of the condition because it is retranslated on its own path and may change
    // after the header.
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return acceptLanguage() == "pt-AO" && title() == QStringLiteral("Idioma"); }));
    settle();
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(acceptLanguage(), "pt-AO");
    EXPECT_EQ(title(), QStringLiteral("Idioma"));
}

TEST_F(LanguagePageTest, ALanguageNotOfferedHereSelectsNoRow) {
    for (const char* tag : {"ar-SA", "sw-KE", "ha-NG"}) {
        SCOPED_TRACE(tag);
        startWith(QString::fromLatin1(tag));
        openPage();
        // The service knows the stored language but the page has no row for it; falling back to
        // marking English would misstate what is in force.
        EXPECT_EQ(selection(), (std::vector<bool>{false, false, false, false}));
        for (auto* item : page->items()) EXPECT_EQ(item->checkImage()->path(), LanguageItem::kNormalImage);
        // Undoes one round by hand in the order TearDown uses, then sets up again. The preferences
        // file stays, and the next startWith overwrites its tag.
        page.reset();
        DI::reset();
        SetUp();
    }
}

TEST_F(LanguagePageTest, TheMarkIsDrawnInTheCurrentThemeColour) {
    const auto orange = std::make_shared<core_module::OrangeThemeColor>();
    const auto red = std::make_shared<core_module::RedThemeColor>();
    core_module::R::setColorThemeExtension({orange});
    startWith(std::nullopt);
    openPage();
    // The image's colour is optional: the marked row carries the theme's colour, an unmarked one
    // carries none and is drawn as it is.
    EXPECT_EQ(page->items()[0]->checkImage()->color(), orange->theme);
    EXPECT_FALSE(page->items()[1]->checkImage()->color());

    // a new theme reaches the page through its palette
    core_module::R::setColorThemeExtension({red});
    QPalette palette = page->palette();
    // The theme is replaced before the palette is set, because the palette change is what makes
    // the page look at the theme again. In the other order it would read the orange one.
    palette.setColor(QPalette::Highlight, red->theme);
    page->setPalette(palette);
    EXPECT_EQ(page->items()[0]->checkImage()->color(), red->theme);
    const QImage shot = page->items()[0]->grab().toImage();
    // The middle of the top pixel row lies on the row's frame, clear of its corners, so a repaint
    // with the old colour shows there.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, 0).rgb(), red->theme.rgb());  // the border
}

TEST(UserRouterBindingTest, LanguageOpensByPathAndByItsRouteObject) {
    // This test stands outside the fixture and registers a logger without sinks of its own; the
    // reset at the end takes it away again.
    DI::registerSingleton<zq_logger_kit::AppLogger>(
        std::make_shared<zq_logger_kit::AppLogger>(std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{}));
    core_module::AppRouter router({std::make_shared<UserRouterBinding>()});
    const auto route = router.match(QStringLiteral("/language"));
    ASSERT_TRUE(route);
    EXPECT_EQ(route->routeName(), QStringLiteral("LanguageRoute"));
    EXPECT_EQ(languageRoute().toString(), QStringLiteral("LanguageRoute"));
    core_module::RouteDeclaration earlier;
    earlier.name = QStringLiteral("EarlierRoute");
    // The binding receives the declarations collected before it and returns its own followed by
    // those, so one marked entry is enough to see where they end up.
    const auto declarations = UserRouterBinding().routes({earlier});
    // Eight of ours, up to the index 7 read below, and the earlier one make nine; a longer table
    // still passes.
    ASSERT_GE(declarations.size(), 9u);
    EXPECT_EQ(declarations[0].name, QStringLiteral("SignUpRoute"));  // the table's order
    EXPECT_EQ(declarations[1].name, QStringLiteral("SelectStoreRoute"));
    EXPECT_EQ(declarations[5].name, QStringLiteral("ModifyPasswordRoute"));
    EXPECT_EQ(declarations[7].name, QStringLiteral("LanguageRoute"));
    EXPECT_EQ(declarations.back().name,
              QStringLiteral("EarlierRoute"));  // the earlier bindings' come after ours
    DI::reset();
}

// The page in the theme the root view gives: the theme's family, every control framed.
TEST_F(LanguagePageTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    startWith(std::nullopt);
    // A local, so it ends with the test body and before TearDown deletes the page.
    const pavu_test::ApplicationThemeScope theme;
    // The report lists deviations, so the empty text means there are none, and a failure prints
    // them.
    EXPECT_EQ(pavu_test::designSystemReport(openPage()), "");
    // the theme is taken back with the page open: a style change reaches every widget
}

}  // namespace
}  // namespace user_module
