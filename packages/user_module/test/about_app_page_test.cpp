// The About page: empty on a desktop, the phone layout in a narrow window with the version row's
// red dot, the two documents, the version check and the hidden way to the debug page.
#include "user_module/src/presentation/about/about_app_page.h"
#include "tests/support/design_system_audit.h"

#include "config_module/src/app_facts.h"
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"
#include "user_module/src/application/upgrade_version/app_upgrade_bloc.h"
#include "user_module/src/presentation/about/about_app_bloc.h"
#include "user_module/src/presentation/about/about_app_mobile.h"
#include "user_module/src/presentation/account/account_list_title.h"
#include "user_module/src/presentation/login/login_credentials_form.h"
#include "user_module/test/account_fixture.h"
#include "user_module/test/upgrade_fixture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

namespace user_module::testing {
namespace {

// The facts of the installed application for one test.
class InstalledFacts {
public:
    // The facts are shared by the whole process, so the current ones are saved before they are
    // overwritten; the initializer list runs ahead of the body.
    explicit InstalledFacts(QString buildNumber) : saved_(config_module::AppFacts::current()) {
        config_module::AppFacts::initPackageInfo({.appName = QStringLiteral("PavuPOS"),
                                                  .packageName = QStringLiteral("com.sorbane.pavu"),
                                                  .version = QStringLiteral("1.6.2"),
                                                  .buildNumber = std::move(buildNumber)},
                                                 std::nullopt);
    }
    // Puts the saved facts back, so that tests running later do not see this build number.
    ~InstalledFacts() { config_module::AppFacts::initPackageInfo(saved_, std::nullopt); }

private:
    config_module::AppFacts saved_;
};

// A state with nothing but the offered version code set; nullopt stands for no offer.
AppUpdateState offering(std::optional<int64_t> versionCode) {
    AppUpdateState state;
    state.upgradeEntity.versionCode = versionCode;
    return state;
}

TEST(AboutAppRedDot, ANewerOfferIsMarked) {
    // The offer has to be strictly higher than the installed build: 87 over 86 gets the dot, 86
    // over 86 does not. Since an unreadable build counts as 1, an offer of 1 over "abc" is not
    // newer, while 2 is.
    const struct {
        const char* build;
        std::optional<int64_t> offered;
        bool dot;
    } cases[] = {
        {"86", std::nullopt, false},  // no offer
        {"86", 86, false},
        {"86", 87, true},
        {"90", 87, false},
        {"abc", 1, false},  // not a number: build 1
        {"abc", 2, true},
        {"", 2, true},
        {"", std::nullopt, false},
    };
    for (const auto& c : cases) {
        // Names the pair in a failure message, since the cases share one expectation.
        SCOPED_TRACE(std::string(c.build) + " vs " + (c.offered ? std::to_string(*c.offered) : "none"));
        EXPECT_EQ(aboutAppHasNewerVersion(QString::fromLatin1(c.build), offering(c.offered)), c.dot);
    }
}

// Opens the page inside the fixture's host. The facts are a member, so they are in place before a
// page reads them and last until after TearDown.
class AboutAppPageTest : public AccountFixture {
public:
    void TearDown() override {
        // The page goes before the base fixture takes its own things down. A test that opened none
        // deletes a null pointer, which does nothing.
        delete page;
        AccountFixture::TearDown();
    }
    // The width chooses the layout: the tests use 1024 for the desktop and 390 for the phone. The
    // height stays at 700.
    AboutAppPage& openPage(int width) {
        page = new AboutAppPage(&host);
        page->resize(width, 700);
        page->show();
        settleAccount();
        return *page;
    }
    InstalledFacts facts{QStringLiteral("86")};
    AboutAppPage* page = nullptr;
};

TEST_F(AboutAppPageTest, ADesktopWindowShowsAnEmptyBoxAndANarrowOneThePhoneLayout) {
    auto& p = openPage(1024);
    EXPECT_EQ(p.shown(), p.desktop());
    EXPECT_TRUE(p.desktop()->children().isEmpty());
    // The same page is narrowed rather than reopened, so this also covers the switch of layout
    // while the page is open.
    p.resize(390, 700);
    ASSERT_TRUE(waitForAccount([&] { return p.shown() == p.mobile(); }));
    EXPECT_EQ(p.mobile()->nameText(), QStringLiteral("PavuPOS"));
    EXPECT_EQ(p.mobile()->versionText(), QStringLiteral("v1.6.2"));
    EXPECT_EQ(p.bloc().state(),
              (AboutAppState{.versionName = QStringLiteral("1.6.2"), .appName = QStringLiteral("PavuPOS")}));
    // without a version check the row has no dot
    EXPECT_FALSE(p.mobile()->versionRow()->showsRedDot());
    const auto& version = p.mobile()->versionRow()->params();
    EXPECT_EQ(version.title, QStringLiteral("Version Update"));
    // The radii in the order top left, top right, bottom left, bottom right: the version row
    // rounds its upper corners, and the privacy row below rounds its lower ones.
    EXPECT_EQ((std::array{version.topLeft, version.topRight, version.bottomLeft, version.bottomRight}),
              (std::array{8, 8, 0, 0}));
    const auto& privacy = p.mobile()->privacyRow()->params();
    EXPECT_EQ((std::array{privacy.topLeft, privacy.topRight, privacy.bottomLeft, privacy.bottomRight}),
              (std::array{0, 0, 8, 8}));
}

TEST_F(AboutAppPageTest, TheDocumentRowsOpenTheWebPage) {
    // Gives the rows a route to open, so the push can be seen under its name.
    router->define(QStringLiteral("/webview"), QStringLiteral("WebViewRoute"));
    auto& p = openPage(390);
    const struct {
        AccountListTitle* row;
        QString url;
        QString title;
    } rows[] = {{p.mobile()->termsRow(), loginTermsOfUseUrl(), QStringLiteral("Terms Of Service")},
                {p.mobile()->privacyRow(), loginPrivacyPolicyUrl(), QStringLiteral("Privacy Policy")}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title.toStdString());
        EXPECT_EQ(r.row->params().title, r.title);
        // Counted before the tap, so the wait ends on this row's push and not on one left from the
        // round before.
        const std::size_t pushed = pushes->names.size();
        r.row->detector()->tap();
        ASSERT_TRUE(waitForAccount([&] { return pushes->names.size() > pushed; }));
        EXPECT_EQ(pushes->names.back(), QStringLiteral("WebViewRoute"));
        EXPECT_EQ(pushes->queries.back().value(QStringLiteral("originUrl")).toString(), r.url);
        EXPECT_EQ(pushes->queries.back().value(QStringLiteral("title")).toString(), r.title);
        // Leaves the web page again, so the next row is tapped from the About page.
        navigator->pop();
        settleAccount();
    }
}

TEST_F(AboutAppPageTest, FiveQuickTapsOnTheLogoOpenTheDebugPage) {
    router->define(QStringLiteral("/debug"), QStringLiteral("DebugRoute"));
    auto& p = openPage(390);
    qint64 now = 1000;
    // The logo reads the test's clock. The lambda refers to `now`, so moving the variable forward
    // is enough to let time pass between taps.
    p.mobile()->logo()->setClock([&] { return now; });
    // Taps at 1000, 1350, 1700 and 2050; the clock then stands at 2400 for the fifth.
    for (int i = 0; i < 4; ++i) {
        p.mobile()->logo()->tap();
        now += 350;
    }
    settleAccount();
    // The newest push is still the account page's, so four taps have opened nothing.
    EXPECT_EQ(pushes->names.back(), QStringLiteral("AccountRoute"));
    p.mobile()->logo()->tap();
    ASSERT_TRUE(waitForAccount([&] { return pushes->names.back() == QStringLiteral("DebugRoute"); }));
}

// The desktop and the narrow layout in the theme the root view gives: the theme's family, every
// control framed.
TEST_F(AboutAppPageTest, BothLayoutsDrawInTheThemeFontWithFramedControls) {
    // In force before the pages are built, so they are created under this theme.
    const pavu_test::ApplicationThemeScope theme;
    for (const int width : {1024, 390}) {
        // Removes the page of the round before, since openPage overwrites the pointer; TearDown
        // deletes the last one.
        delete page;
        // An empty report means that the audit found nothing to object to; the width tells which
        // layout failed.
        EXPECT_EQ(pavu_test::designSystemReport(openPage(width)), "") << width;
    }
}

}  // namespace
}  // namespace user_module::testing

namespace user_module::upgrade_test {
namespace {

// The version row over the application's real version check.
class AboutAppUpgradeTest : public UpgradeFixture {
public:
    void SetUp() override {
        UpgradeFixture::SetUp();
        // the rows read texts: run alone, nothing else has loaded them
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        // The same navigator the fixture uses is put into DI, where code that looks it up by type
        // finds it.
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    void TearDown() override {
        // The widget goes first, while the blocs it was built with still exist; then the navigator
        // is unregistered, and the base fixture comes last.
        mobile.reset();
        core_module::DI::unregister<core_module::AppNavigator>();
        UpgradeFixture::TearDown();
    }
    // Declared ahead of `about`: members are built in order, so the facts are set by the time
    // applicationState() runs.
    user_module::testing::InstalledFacts facts{QStringLiteral("86")};
    AboutAppBloc about{AboutAppBloc::applicationState()};
    std::unique_ptr<AboutAppMobile> mobile;
};

TEST_F(AboutAppUpgradeTest, TheCheckRowAsksWithAllThreeFlagsAndMarksANewerBuild) {
    newRun();
    mobile = std::make_unique<AboutAppMobile>(about, bloc);
    // an optional offer without reminder shows its dialog only on a manual check
    offer(newerOffer(1, 0));
    // The test compares with this count, so requests made before the tap do not matter.
    const std::size_t before = checkRequests();
    mobile->versionRow()->detector()->tap();
    ASSERT_TRUE(waitInNestedLoop([&] { return dialogRoutes() == 1; }));
    EXPECT_EQ(checkRequests(), before + 1);
    closeDialog();
    // The dot is awaited after the dialog is closed: declining the offer does not remove the mark.
    ASSERT_TRUE(waitInNestedLoop([&] { return mobile->versionRow()->showsRedDot(); }));

    // nothing newer: the outcome is toasted
    offer(newerOffer(1, 0, 86));
    // The offer now equals the installed build 86, so the same tap ends in a toast.
    mobile->versionRow()->detector()->tap();
    ASSERT_TRUE(waitInNestedLoop([&] { return upgradeToastText() == kLatestVersionText; }));
}

}  // namespace
}  // namespace user_module::upgrade_test
