// The POS settings page offscreen: the menu and its views, the password event, and the profile card
// over a real settings file before and after the login method is read.
#include "pos_module/src/screen/setting/page/setting_page.h"

#include "config_module/src/app_facts.h"
#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "pos_module/src/screen/setting/layout/print_setting_desk_layout.h"
#include "pos_module/src/screen/setting/page/setting_profile_card.h"
#include "pos_module/src/ui/dialog/printer_selector_panel.h"
#include "pos_module/test/cups_test_server.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "service_module/src/pos/pos_events.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "zq_storage_kit/src/kv_storage_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace pos_module::testing {
namespace {

// The signed-in user of the profile card.
class SettingProfileUser : public UserOpenServiceStub {
public:
    QString phone() const override { return phoneNumber; }
    QString currentUserName() const override { return name; }
    QString currentUserEmail() const override { return email; }
    QString createTime() const override { return created; }
    std::optional<QString> headImg() const override { return picture; }
    // A new label is made on each call, so a test can tell from the pointer whether the page kept
    // its view or asked for another.
    QWidget* modifyPasswordPage() override { return viewNamed(QStringLiteral("ModifyPasswordPage")); }

    // The object name is what the tests compare to learn which view is on show. The label has no
    // parent here, so it belongs to whoever receives it.
    static QWidget* viewNamed(const QString& name) {
        auto* view = new QLabel(name);
        view->setObjectName(name);
        return view;
    }

    // The getters read these fields at call time, and the fixture shares the object with the page.
    // A test therefore sets them before makePage() to shape what the card shows.
    QString phoneNumber = QStringLiteral("0712345678");
    QString name = QStringLiteral("Amina Otieno");
    QString email = QStringLiteral("amina@pavu.test");
    QString created = QStringLiteral("2024-03-05 14:30:00");
    std::optional<QString> picture;
};

// Supplies the two menu views that come from the user module's UI service. The country selector
// and the company dialog are inert here, so a test that needs them must fill them in.
class SettingUserScreens : public service_module::UserUIService {
public:
    QWidget* countrySelectorPage(std::function<void(service_module::OpenCountry)>) override {
        return nullptr;
    }
    void showSelectCompanyDialog(std::function<void(const QString&)>) override {}
    QWidget* upgradeVersionPage() override {
        return SettingProfileUser::viewNamed(QStringLiteral("UpgradeVersionPage"));
    }
    QWidget* customThemePage() override {
        return SettingProfileUser::viewNamed(QStringLiteral("CustomThemePage"));
    }
};

// Each test gets its own fixture object, and with it a fresh settings file, user and page. The
// process-wide values (package facts, symbol settings, registered services) are replaced in SetUp
// and put back or removed in TearDown, so nothing carries over to the next test.
class SettingPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function-local static loads the texts once per process, on the first test. The menu
        // titles are compared in English, so the load has to come before a page is built.
        static const auto texts = loadTexts("en");
        (void)texts;
        // the print entry looks printers up: the program's spooler is set before the first look-up
        (void)CupsTestServer::shared();
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     prefs.filePath("prefs.json"));
        storage->init();
        // Copied before initPackageInfo() overwrites it, since TearDown restores the facts from
        // this copy.
        savedFacts = config_module::AppFacts::current();
        config_module::AppFacts::initPackageInfo({.appName = QStringLiteral("PavuPOS"),
                                                  .packageName = QStringLiteral("com.pavu.pos"),
                                                  .version = QStringLiteral("2.4.1"),
                                                  .buildNumber = QStringLiteral("310")},
                                                 std::nullopt);
        savedSymbol = config_module::Config::symbol();
        auto symbol = savedSymbol;
        // Only the date format changes; the other symbol settings keep their values. With it
        // "2024-03-05 14:30:00" is shown as "05/03/2024 14:30", without the seconds.
        symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm");
        config_module::Config::setSymbol(symbol);
        // The services must be registered before makePage(), as the page and its card draw their
        // data from them. The fixture keeps its own pointer to the user so that tests can still
        // alter it.
        core_module::DI::registerSingleton<service_module::UserOpenService>(user);
        core_module::DI::registerSingleton<service_module::UserUIService>(
            std::make_shared<SettingUserScreens>());
        core_module::DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
    }
    void TearDown() override {
        // The page goes first, while the services it was built on are still registered.
        page.reset();
        core_module::DI::unregister<zq_storage_kit::KVStorageService>();
        core_module::DI::unregister<service_module::UserUIService>();
        core_module::DI::unregister<service_module::UserOpenService>();
        config_module::Config::setSymbol(savedSymbol);
        config_module::AppFacts::initPackageInfo(savedFacts, std::nullopt);
    }

    // Without a value the key is removed, so the page meets a store that has no login method. Both
    // branches wait for the store to finish, so a page made afterwards reads the new content.
    void storeLoginMethod(std::optional<qint64> method) {
        if (method)
            ASSERT_TRUE(pavu_test::await(
                storage->setValue(QStringLiteral("login_method"), QVariant::fromValue(*method))));
        else
            (void)pavu_test::await(storage->remove(QStringLiteral("login_method")));
    }
    // The colour index is fixed because the badge colour is otherwise picked at random: 1 gives
    // blue4 and 0 gives yellow100. The page is shown because the visibility checks need a visible
    // window. A second call destroys the previous page, so pointers taken from that one must not
    // be used again.
    SettingPage* makePage(int colorIndex = 1) {
        page = std::make_unique<SettingPage>(
            SettingPage::Params{.randomColorIndex = [colorIndex] { return colorIndex; }});
        page->resize(1440, 860);
        page->show();
        return page.get();
    }
    // the card renders the cubit's state as the stream delivers it, after the state changed
    bool cardFilled() const {
        // The version is empty until the state has been filled, so it is tested before it is
        // dereferenced. Comparing it with the card's own text then proves that the card has caught
        // up with the state.
        return page->cubit()->state().version &&
               page->profileCard()->versionRowText() == *page->cubit()->state().version;
    }

    // Declared before the storage, so it is destroyed after the fixture's hold on it: members go
    // in reverse order, and the directory is removed last.
    QTemporaryDir prefs;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<SettingProfileUser> user = std::make_shared<SettingProfileUser>();
    config_module::AppFacts savedFacts;
    config_module::SymbolConfig savedSymbol;
    std::unique_ptr<SettingPage> page;
};

TEST_F(SettingPageTest, MenuInItsOrderStartsAtVersionAndEachEntryShowsItsView) {
    makePage();
    EXPECT_EQ(page->selectedItem(), SettingItem::version);
    EXPECT_EQ(page->currentView()->objectName(), QStringLiteral("UpgradeVersionPage"));
    // top to bottom as the menu lists them
    const QStringList titles{"Version Update", "Change Password", "Print Settings", "Feedback",
                             "Customize Theme"};
    // Starts below zero so that a first entry at y = 0 still passes the strict comparison.
    int lastY = -1;
    for (size_t i = 0; i < kSettingMenuOrder.size(); ++i) {
        QWidget* entry = page->menuEntry(kSettingMenuOrder[i]);
        ASSERT_TRUE(entry);
        // Positions are mapped to the page because an entry's own y is relative to its parent, and
        // those values can't be compared across different parents.
        EXPECT_GT(entry->mapTo(page.get(), QPoint()).y(), lastY);
        lastY = entry->mapTo(page.get(), QPoint()).y();
        EXPECT_EQ(entry->property("chosen").toBool(), i == 0);
        EXPECT_EQ(entry->accessibleName(), titles[int(i)]);
    }

    struct Case {
        SettingItem item;
        const char* view;
    };
    // Version comes last because it is chosen from the start; tapping it after another entry makes
    // it a real change of view.
    for (const auto& c : {Case{SettingItem::password, "ModifyPasswordPage"},
                          Case{SettingItem::print, "PrintSettingDeskLayout"},
                          Case{SettingItem::feedback, "FeedbackDeskLayout"},
                          Case{SettingItem::customTheme, "CustomThemePage"},
                          Case{SettingItem::version, "UpgradeVersionPage"}}) {
        SCOPED_TRACE(c.view);
        // menuEntry() hands out a plain QWidget, and this cast is unchecked: it holds only while
        // the menu entries are gesture detectors.
        auto* tap = static_cast<zu_devora_zar::SingleGestureDetector*>(page->menuEntry(c.item));
        // With the throttle on, a tap could be held back by timing; off, tap() has to be accepted
        // at once.
        tap->setThrottle(false);
        ASSERT_TRUE(tap->tap());
        EXPECT_EQ(page->selectedItem(), c.item);
        EXPECT_EQ(page->currentView()->objectName(), QString::fromLatin1(c.view));
        EXPECT_TRUE(page->currentView()->isVisible());
        EXPECT_TRUE(page->menuEntry(c.item)->property("chosen").toBool());
    }
}

TEST_F(SettingPageTest, ThePasswordEventChoosesChangePasswordOnce) {
    makePage();
    core_module::EventHub::fire(service_module::OpenPosDesktopSettingPasswordEvent{});
    // The event may be delivered through the event loop, so the test spins until the selection
    // changes.
    ASSERT_TRUE(spinUntil([&] { return page->selectedItem() == SettingItem::password; }));
    QWidget* view = page->currentView();
    EXPECT_EQ(view->objectName(), QStringLiteral("ModifyPasswordPage"));
    // already chosen: the view is kept, not made again
    core_module::EventHub::fire(service_module::OpenPosDesktopSettingPasswordEvent{});
    // A change that must not happen can't be waited for, so the queue is run dry before the view
    // is compared.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(page->currentView(), view);
    EXPECT_EQ(page->selectedItem(), SettingItem::password);

    // a page that went no longer listens
    page.reset();
    // There is no page left to inspect; the test passes if delivering the event does not reach the
    // destroyed one.
    core_module::EventHub::fire(service_module::OpenPosDesktopSettingPasswordEvent{});
    EXPECT_TRUE(spinPastQueued());
}

TEST_F(SettingPageTest, TheProfileCardBeforeAndAfterTheLoginMethodIsRead) {
    // Method 1 is mail sign-in, which makes the contact line show the email where the other cases
    // show the masked phone.
    storeLoginMethod(1);
    {
        // a cubit that has not read the login method yet (not started)
        SettingProfileCard before(std::make_shared<SettingCubit>(SettingCubit::Params{}), 1);
        // Shown because isVisible() is false for a child of a hidden widget, and the badge is
        // expected to be visible even without initials.
        before.show();
        EXPECT_EQ(before.badge()->initials(), QString());
        EXPECT_TRUE(before.badge()->isVisible());
        // The user already has a name, yet the card shows the placeholder: its texts wait for the
        // cubit's state. The phone row is the exception and stays empty.
        EXPECT_EQ(before.nameText(), QStringLiteral("--"));
        EXPECT_EQ(before.contactText(), QStringLiteral("--"));
        EXPECT_EQ(before.phoneRowText(), QString());
        EXPECT_EQ(before.versionRowText(), QStringLiteral("--"));
        EXPECT_EQ(before.registerDateRowText(), QStringLiteral("--"));
    }

    makePage(1);
    auto* card = page->profileCard();
    ASSERT_TRUE(spinUntil([&] { return cardFilled(); }));
    EXPECT_EQ(page->cubit()->state().loginMethod, std::optional<int>(1));
    // The initials are the first two letters of the name, not one from each word: "Amina Otieno"
    // gives "Am".
    EXPECT_EQ(card->badge()->initials(), QStringLiteral("Am"));
    EXPECT_EQ(card->badge()->boxColor(), core_module::R::color().blue4);
    EXPECT_EQ(card->nameText(), QStringLiteral("Amina Otieno"));
    EXPECT_EQ(card->contactText(), QStringLiteral("amina@pavu.test"));
    // The mask keeps the first three characters, puts three stars for the next three and keeps the
    // rest: 071, 234, 5678 becomes 071***5678.
    EXPECT_EQ(card->phoneRowText(), QStringLiteral("071***5678"));
    EXPECT_EQ(card->versionRowText(), QStringLiteral("2.4.1.310"));
    EXPECT_EQ(card->registerDateRowText(), QStringLiteral("05/03/2024 14:30"));
    EXPECT_FALSE(card->picture());

    const auto path = pavu_test::binaryDir() / "Testing" / "setting_page.png";
    // Saving an image does not create missing directories, so the folder is made first.
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(page->grab().save(QString::fromStdString(path.string())));
}

TEST_F(SettingPageTest, ContactLinePhoneMaskAndRegisterDateByCase) {
    struct Case {
        const char* name;
        std::optional<qint64> loginMethod;
        const char* phone;
        const char* created;
        const char* contact;
        const char* phoneRow;
        const char* registerDate;
    };
    // The phone rows test the mask's edge: six characters have nothing after the masked part and
    // stay whole, while the seventh is enough to give "071***5".
    const Case cases[] = {
        {"phone sign-in: the masked phone", 2, "0712345678", "2024-03-05 14:30:00", "071***5678",
         "071***5678", "05/03/2024 14:30"},
        {"no stored method: the masked phone", std::nullopt, "0712345678", "2024-03-05 14:30:00",
         "071***5678", "071***5678", "05/03/2024 14:30"},
        {"six characters stay whole", 2, "071234", "2024-03-05 14:30:00", "071234", "071234",
         "05/03/2024 14:30"},
        {"seven are masked", 2, "0712345", "2024-03-05 14:30:00", "071***5", "071***5", "05/03/2024 14:30"},
        {"a date that does not parse reads empty", 2, "0712345678", "not a date", "071***5678", "071***5678",
         ""},
        {"mail sign-in without user information", 1, "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeLoginMethod(c.loginMethod);
        user->phoneNumber = QString::fromLatin1(c.phone);
        user->created = QString::fromLatin1(c.created);
        // An empty optional is not equal to 1, so the row without a stored method keeps its email.
        // Its contact line showing the phone thus follows from the method, not from a missing
        // email.
        user->email = c.loginMethod == 1 ? QString() : QStringLiteral("amina@pavu.test");
        makePage(0);
        // cardFilled() looks only at the version, so it also works for rows whose phone, contact
        // and date are expected to be empty.
        ASSERT_TRUE(spinUntil([&] { return cardFilled(); }));
        auto* card = page->profileCard();
        EXPECT_EQ(card->contactText(), QString::fromUtf8(c.contact));
        EXPECT_EQ(card->phoneRowText(), QString::fromUtf8(c.phoneRow));
        EXPECT_EQ(card->registerDateRowText(), QString::fromUtf8(c.registerDate));
        EXPECT_EQ(card->badge()->boxColor(), core_module::R::color().yellow100);
    }
}

TEST_F(SettingPageTest, APictureReplacesTheBadgeAndAOneLetterNameShowsOneLetter) {
    user->name = QStringLiteral("A");
    makePage();
    ASSERT_TRUE(spinUntil([&] { return cardFilled(); }));
    EXPECT_EQ(page->profileCard()->badge()->initials(), QStringLiteral("A"));
    EXPECT_FALSE(page->profileCard()->picture());

    // The picture need not load: the test asks only that a picture widget exists and that the
    // badge is hidden once the user has an image address.
    user->picture = QStringLiteral("http://127.0.0.1:9/head.png");
    makePage();
    ASSERT_TRUE(spinUntil([&] { return cardFilled(); }));
    ASSERT_TRUE(page->profileCard()->picture());
    EXPECT_FALSE(page->profileCard()->badge()->isVisible());
}

TEST_F(SettingPageTest, TheCubitClosesWithThePageAndDropsTheLateAnswer) {
    makePage();
    // A weak pointer watches the cubit without keeping it alive; a shared one would make the wait
    // below fail.
    const std::weak_ptr<SettingCubit> cubit = page->cubit()->shared_from_this();
    page.reset();  // before the store answered
    // A read still under way may hold the cubit a little longer than the page does, so its end is
    // waited for rather than expected at once.
    ASSERT_TRUE(spinUntil([&] { return cubit.expired(); }));
}

// Each entry of the settings in the theme the root view gives the application.
TEST_F(SettingPageTest, EveryEntryDrawsInTheThemeFontWithFramedControls) {
    // Set before the page is built so that its widgets are created under the theme. It needs a
    // name: an unnamed temporary would end with this statement.
    const pavu_test::ApplicationThemeScope theme;
    makePage();
    for (const SettingItem item : kSettingMenuOrder) {
        auto* tap = static_cast<zu_devora_zar::SingleGestureDetector*>(page->menuEntry(item));
        SCOPED_TRACE(tap->accessibleName().toStdString());
        tap->setThrottle(false);
        ASSERT_TRUE(tap->tap());
        ASSERT_TRUE(spinUntil([&] { return page->currentView() && page->currentView()->isVisible(); }));
        // The cast gives null for the other views, so only the print view is waited for. Its panel
        // looks up printers, and the audit should see the loaded panel, not the loading state.
        if (auto* print = qobject_cast<PrintSettingDeskLayout*>(page->currentView())) {
            ASSERT_TRUE(spinUntil([&] { return !print->panel()->isLoading(); }));
        }
        ASSERT_TRUE(spinPastQueued());
        // The whole page is audited for each entry, menu and card included. Comparing the report
        // as text makes a failure print what was found, and the trace above names the entry.
        EXPECT_EQ(pavu_test::designSystemReport(*page), "");
    }
}

}  // namespace
}  // namespace pos_module::testing
