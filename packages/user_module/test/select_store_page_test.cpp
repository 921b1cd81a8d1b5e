// The store selection page against tools/devserver and the real sync thread: entering with one
// store by itself, Continue with several, a failed user-information request, the fallbacks when
// the cached sign-in cannot give the stores, the store popup, the debug logo and the route.
#include "auth_fixture.h"
#include "company_store_records.h"
#include "tests/support/design_system_audit.h"

#include "config_module/src/flavor.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "data_module/src/login_cache/login_cache_store.h"
#include "user_module/src/presentation/router/user_router_binding.h"
#include "user_module/src/presentation/screen/select_store/select_store_page.h"
#include "user_module/src/presentation/screen/select_store/store_view.h"
#include "user_module/src/route/select_store_route.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>

#include <nlohmann/json.hpp>

#include <functional>

namespace user_module::testing {
namespace {

using Json = nlohmann::ordered_json;
using data_module::CompanyEntity;
using data_module::StoreEntity;

// Kept without the "/api" prefix: refuse() takes the path in this form, while a recorded request
// is compared with "/api" put in front, as "/api/user/user/posInfo".
constexpr const char* kStorePageInfoPath = "/user/user/posInfo";
// The same id goes into the user store in SetUp and into the cached record, so both speak of one
// user.
constexpr int64_t kStorePageUserId = 77;

// The page takes its company and application as JSON text; ordered_json keeps the keys in the
// order they were given.
QString storePageJson(const Json& json) {
    return QString::fromStdString(json.dump());
}
// The systemType 40 comes back in the assertions: as the stored application's systemType and as
// the "platform_type" request header.
QString storePagePosApplication() {
    return storePageJson(Json{{"id", 2}, {"name", "POS"}, {"systemType", 40}});
}

// Drives one page at a time inside a host window, starting with a user set and SelectStoreRoute on
// top of the stack. A test first writes the cached sign-in, then calls open(), then waits with
// loaded() or entered() before it checks anything, because the page reaches its state only while
// events run. A test that opens a second page has to delete the first and reset the route itself.
class SelectStorePageTest : public AuthFixture {
public:
    void SetUp() override {
        AuthFixture::SetUp();
        data_module::UserEntity user;
        user.userId = kStorePageUserId;
        // Set for every test, so that finding no user after the way back to the sign-in proves a
        // sign-out.
        pavu_test::await(users->setUser(user));
        // These two names are what topRoute() is compared with once a store is entered or the
        // debug page opens.
        router->define(QStringLiteral("/posDashboard"), QStringLiteral("PosDashboardRoute"));
        router->define(QStringLiteral("/debug"), QStringLiteral("DebugRoute"));
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("SelectStoreRoute")));
        // The page's constructor takes no navigator. The registered one works on the same router
        // that topRoute() reads, so navigation done through it is visible to the tests.
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        // open() copies this size to the page, so a test that wants another size has to resize the
        // host before opening.
        host.resize(1024, 768);
        host.show();
    }
    void TearDown() override {
        // The page goes first, while the navigator is still registered and the base fixture is
        // still up. Deleting a null page does nothing, which covers tests that never open one; a
        // deleted child also leaves its host, so the host does not delete it again.
        delete page;
        EXPECT_TRUE(waitForRest());
        // The flavor is set through a static call and outlives the fixture. Resetting it here also
        // covers a logo test that stopped early at a failed ASSERT.
        config_module::F::setAppFlavor(config_module::Flavor::dev);
        core_module::DI::unregister<core_module::AppNavigator>();
        AuthFixture::TearDown();
    }

    // The cached sign-in of enterprise 12 whose company list is `companies`.
    void writeCache(std::optional<std::vector<CompanyEntity>> companies) {
        data_module::LoginCacheEntity record;
        data_module::UserEntity user;
        user.userId = kStorePageUserId;
        record.user = user;
        data_module::EnterpriseEntity enterprise;
        enterprise.id = 12;
        // std::nullopt leaves the list unset, which the "no company list" case needs; a vector,
        // even an empty one, is stored as a list.
        if (companies)
            enterprise.companyList = data_module::List<CompanyEntity>(companies->begin(), companies->end());
        record.enterprise = enterprise;
        // The record starts with company 1870 and entry path "/erp". Pages are opened for 1880, so
        // finding 1880 and "/posDashboard" later proves that the record was rewritten.
        record.company = testCompany("1870", 0, {});
        record.entryPath = std::string("/erp");
        data_module::LoginCacheStore cache(kv);
        // An empty result means the write succeeded. A failed ASSERT leaves only this helper, and
        // the calling test goes on.
        ASSERT_FALSE(pavu_test::await(cache.write(record)).has_value());
    }
    // A failed read and an absent record both give std::nullopt, so a caller cannot tell them
    // apart.
    std::optional<data_module::LoginCacheEntity> readCache() {
        data_module::LoginCacheStore cache(kv);
        auto read = pavu_test::await(cache.read());
        return read.isRight() ? read.right() : std::nullopt;
    }
    // Overwrites the page pointer without deleting what it pointed to. The host is the parent, but
    // a test that opens again has to delete the old page first.
    SelectStorePage* open(const CompanyEntity& company) {
        page = new SelectStorePage(storePageJson(company.toJson()), storePagePosApplication(), &host);
        page->resize(host.size());
        page->show();
        return page;
    }
    bool waitUntil(const std::function<bool()>& done) { return pavu_test::spinUntil(done); }
    QString topRoute() const { return core_module::routeNameText(router->top().get()); }
    bool entered() {
        return waitUntil([this] { return topRoute() == QStringLiteral("PosDashboardRoute"); });
    }
    // True as soon as the phase is no longer loading, whether stores were found or not, so the
    // caller still checks which phase it is. It reads through the page pointer and needs open()
    // before it.
    bool loaded() {
        return waitUntil(
            [this] { return page->pageState().phase() != SelectStorePageState::Phase::loading; });
    }

    QWidget host;
    SelectStorePage* page = nullptr;
    // Has to stay above the navigator: members are initialized in declaration order, and the
    // navigator is built from this router.
    std::shared_ptr<core_module::StackRouter> router =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator =
        std::make_shared<core_module::AppNavigator>(router);
};

TEST_F(SelectStorePageTest, ASingleCachedStoreEntersWithoutATapAndRewritesTheCache) {
    // Company 1880 is second in the list, behind 1870, so taking simply the first entry would not
    // find store 501.
    const auto cached = testCompany("1880", 0, {testStore(501, "1880")});
    writeCache(std::vector<CompanyEntity>{testCompany("1870", 0, {}), cached});
    // the route's company carries other stores: the cached ones count
    open(testCompany("1880", 0, {testStore(900, "1880"), testStore(901, "1880")}));
    // Entering is itself evidence that the cached list was used: the route's company has two
    // stores, 900 and 901, and with several stores the page waits for Continue.
    ASSERT_TRUE(entered());
    EXPECT_EQ(page->pageState().selectedStore()->id, 501);
    EXPECT_EQ(users->company()->id, "1880");
    ASSERT_EQ(users->stores().size(), 1u);
    EXPECT_EQ(users->store()->id, 501);
    EXPECT_EQ(users->application()->systemType, 40);
    ASSERT_TRUE(users->userInfo()) << "the user information of the new company";
    // The headers for later requests follow the choice: the company, the store and the
    // application's systemType, each as text.
    EXPECT_EQ(api->headers().get("company_id"), std::optional<std::string>("1880"));
    EXPECT_EQ(api->headers().get("store_id"), std::optional<std::string>("501"));
    EXPECT_EQ(api->headers().get("platform_type"), std::optional<std::string>("40"));
    // Without this flag the loop would pass when the request was never sent, since its inner check
    // runs only on a match.
    bool infoAsked = false;
    for (const auto& r : server.requests())
        if (r.path == std::string("/api") + kStorePageInfoPath) {
            infoAsked = true;
            EXPECT_EQ(r.header("company_id"), std::optional<std::string>("1880")) << "asked after setCompany";
        }
    EXPECT_TRUE(infoAsked);

    // The record is polled rather than read once, because the route on top does not say that the
    // cache write is done. The entry path turning from "/erp" to "/posDashboard" marks the new
    // record.
    ASSERT_TRUE(waitUntil([&] {
        const auto record = readCache();
        return record && *record->entryPath == "/posDashboard";
    }));
    const auto record = readCache();
    EXPECT_EQ(record->company->id, "1880");
    EXPECT_EQ(record->application->systemType, 40);
    EXPECT_EQ(record->store->id, 501);
    EXPECT_TRUE(record->userInfo.has_value());
}

TEST_F(SelectStorePageTest, ContinueEntersTheChosenStoreTheFirstByDefault) {
    // Pick 0 touches no row and so tests the default; pick 2 chooses the third row, which gives
    // store 501 + 2 = 503.
    for (const size_t pick : {size_t(0), size_t(2)}) {
        SCOPED_TRACE(pick);
        const auto company =
            testCompany("1880", 0, {testStore(501, "1880"), testStore(502, "1880"), testStore(503, "1880")});
        // Written anew in each round, because entering a store rewrites the record.
        writeCache(std::vector<CompanyEntity>{company});
        // The first round leaves PosDashboardRoute on top. The predicate below refuses every
        // route, so the whole stack is replaced by SelectStoreRoute; otherwise entered() would be
        // true at once in the second round.
        delete page;
        (void)navigator->pushAndPopUntil(core_module::PageRouteInfo(QStringLiteral("SelectStoreRoute")),
                                         [](const core_module::NavRoute&) { return false; });
        open(company);
        ASSERT_TRUE(loaded());
        EXPECT_EQ(topRoute(), QStringLiteral("SelectStoreRoute")) << "several stores: it waits";
        ASSERT_NE(page->storeView(), nullptr);
        EXPECT_EQ(page->storeView()->shownName()->text(), "Store 501");
        if (pick) page->storeView()->chooseRow(pick);
        ASSERT_TRUE(page->continueButton()->gestureDetector()->tap());
        ASSERT_TRUE(entered());
        EXPECT_EQ(users->store()->id, 501 + static_cast<int64_t>(pick));
        // All three stores of the company are kept, not just the chosen one.
        EXPECT_EQ(users->stores().size(), 3u);
    }
}

TEST_F(SelectStorePageTest, AFailedUserInformationRequestStillEnters) {
    auto before = readCache();
    writeCache(std::vector<CompanyEntity>{testCompany("1880", 0, {testStore(501, "1880")})});
    // The refusal has to be in place before the page opens, since a single store makes it enter
    // and ask without a tap.
    refuse(kStorePageInfoPath, "500", "no information");
    // The route's company has no stores, so store 501 can come only from the cache.
    open(testCompany("1880", 0, {}));
    ASSERT_TRUE(entered());
    EXPECT_EQ(users->store()->id, 501);
    EXPECT_FALSE(users->userInfo().has_value()) << "the previous (none) stays";
    ASSERT_TRUE(waitUntil([&] {
        const auto record = readCache();
        return record && *record->entryPath == "/posDashboard";
    }));
    // The record is still rewritten after the failed request, just without user information.
    EXPECT_FALSE(readCache()->userInfo.has_value());
}

TEST_F(SelectStorePageTest, WhenTheCacheCannotGiveTheStoresTheRoutesCompanyDoes) {
    struct Case {
        const char* name;
        // The table's lambdas capture nothing, so each gets the fixture as an argument to reach
        // writeCache() and the key-value store.
        std::function<void(SelectStorePageTest&)> prepare;
    };
    const Case cases[] = {
        {"no cache", [](SelectStorePageTest&) {}},
        {"damaged cache",
         [](SelectStorePageTest& t) {
             // Goes past LoginCacheStore and puts text that does not parse straight under the
             // record's key.
             pavu_test::await(t.kv->setValue(QStringLiteral("login_cache"), QStringLiteral("{not json")));
         }},
        {"no company list", [](SelectStorePageTest& t) { t.writeCache(std::nullopt); }},
        {"company not listed",
         [](SelectStorePageTest& t) {
             t.writeCache(std::vector<CompanyEntity>{testCompany("1870", 0, {})});
         }},
        {"company without stores",
         [](SelectStorePageTest& t) {
             t.writeCache(std::vector<CompanyEntity>{testCompany("1880", 0, {})});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no record, so "no cache" has nothing to prepare and no case sees
        // what the one before it wrote.
        pavu_test::await(data_module::LoginCacheStore(kv).remove());
        c.prepare(*this);
        delete page;
        (void)navigator->pushAndPopUntil(core_module::PageRouteInfo(QStringLiteral("SelectStoreRoute")),
                                         [](const core_module::NavRoute&) { return false; });
        // Two stores keep the page in the stores phase; a single one would be entered at once. Ids
        // 701 and 702 occur in none of the cached companies.
        open(testCompany("1880", 0, {testStore(701, "1880"), testStore(702, "1880")}));
        ASSERT_TRUE(loaded());
        EXPECT_EQ(page->pageState().phase(), SelectStorePageState::Phase::stores);
        ASSERT_EQ(page->pageState().stores().size(), 2u);
        EXPECT_EQ(page->pageState().stores()[0].id, 701);
        EXPECT_TRUE(page->panel()->isVisibleTo(page));
    }
}

TEST_F(SelectStorePageTest, WithNoStoreAnywhereThePageSaysSoAndLeadsBackToTheSignIn) {
    // Both sources know company 1880 but neither has a store for it, so the fallback to the
    // route's company finds nothing either.
    writeCache(std::vector<CompanyEntity>{testCompany("1880", 0, {})});
    open(testCompany("1880", 0, {}));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(page->pageState().phase(), SelectStorePageState::Phase::noStores);
    ASSERT_NE(page->noStoresView(), nullptr);
    EXPECT_TRUE(page->noStoresView()->isVisibleTo(page));
    EXPECT_FALSE(page->spinner()->isVisibleTo(page));
    QStringList texts;
    for (auto* label : page->noStoresView()->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("You have no available stores, please contact the administrator"));
    ASSERT_NE(page->backToLoginButton(), nullptr);
    ASSERT_TRUE(page->backToLoginButton()->gestureDetector()->tap());
    ASSERT_TRUE(waitUntil([&] { return topRoute() == QStringLiteral("LoginRoute"); }));
    // Going back is a real sign-out: the user set in SetUp and the record written at the start of
    // the test are both gone.
    EXPECT_FALSE(users->user().has_value()) << "signed out";
    EXPECT_FALSE(readCache().has_value());
}

TEST_F(SelectStorePageTest, TheStorePopupIsFortyPerStoreUpToThreeThenScrolls) {
    // Up to three stores take 40 each, so 3 give 120. From four on the height is a fixed 180: four
    // stores give 180, not 160, and ten give the same.
    for (const auto& [count, height] :
         std::vector<std::pair<int, int>>{{1, 40}, {3, 120}, {4, 180}, {10, 180}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(StoreView::listHeight(static_cast<size_t>(count)), height);
        std::vector<StoreEntity> stores;
        for (int i = 0; i < count; ++i) stores.push_back(testStore(600 + i, "1880"));
        // Declared before the view, whose callback holds a reference to it, so it outlives the
        // view.
        std::optional<int64_t> reported;
        StoreView view(
            stores, [&reported](const StoreEntity& s) { reported = s.id; }, &host);
        view.resize(400, 120);
        view.show();
        // Posted events are run by hand before the popup opens and again before its panel is
        // looked up, since no event loop runs between these lines.
        pavu_test::drainPostedEvents();
        view.popup()->state()->show();
        pavu_test::drainPostedEvents();
        ASSERT_NE(view.popup()->state()->panel(), nullptr);
        auto* list = view.popup()->state()->panel()->findChild<QScrollArea*>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->height(), height);
        EXPECT_LE(list->width(), StoreView::kMaxListWidth);
        auto rows = list->widget()->findChildren<zu_devora_zar::SingleGestureDetector*>();
        ASSERT_EQ(rows.size(), count);
        // The tap goes to the detector itself, so the last row need not be scrolled into view.
        // With ten stores it reports 600 + 10 - 1 = 609.
        ASSERT_TRUE(rows.back()->tap());
        EXPECT_EQ(reported, 600 + count - 1);
        EXPECT_EQ(view.shownName()->text(),
                  QString::fromStdString("Store " + std::to_string(600 + count - 1)));
        // Closing takes some time, and the view is destroyed at the end of this round, so the
        // round waits until the popup is gone.
        ASSERT_TRUE(waitUntil([&] { return !view.popup()->state()->isShowing(); }));
    }
}

TEST_F(SelectStorePageTest, TheLogoOpensTheDebugPageExceptInProd) {
    // Two stores keep the page on SelectStoreRoute instead of entering by itself.
    const auto company = testCompany("1880", 0, {testStore(501, "1880"), testStore(502, "1880")});
    writeCache(std::vector<CompanyEntity>{company});
    open(company);
    ASSERT_TRUE(loaded());
    config_module::F::setAppFlavor(config_module::Flavor::prod);
    page->tapLogo();
    // Proving that nothing happens needs a wait: a wrong navigation gets the time to show before
    // the route is read.
    ASSERT_TRUE(waitForRest());
    EXPECT_EQ(topRoute(), QStringLiteral("SelectStoreRoute"));
    for (auto flavor : {config_module::Flavor::dev, config_module::Flavor::uat}) {
        // The page was opened before any of these changes, so the flavor has to count at the
        // moment of the tap.
        config_module::F::setAppFlavor(flavor);
        page->tapLogo();
        ASSERT_TRUE(waitUntil([&] { return topRoute() == QStringLiteral("DebugRoute"); }));
        // Back to SelectStoreRoute, so that the uat round cannot pass on the DebugRoute left by
        // the dev round.
        navigator->pop();
    }
}

TEST_F(SelectStorePageTest, TheRouteNeedsItsArgumentsAndShowsThemInItsText) {
    core_module::AppRouter appRouter({std::make_shared<UserRouterBinding>()});
    // The path alone matches the route but carries no arguments, so building the page from this
    // match has to throw.
    const auto matched = appRouter.match(QStringLiteral("/selectStore"));
    ASSERT_TRUE(matched);
    EXPECT_EQ(matched->routeName(), QStringLiteral("SelectStoreRoute"));
    const auto* declaration = appRouter.declarationOf(QStringLiteral("SelectStoreRoute"));
    ASSERT_NE(declaration, nullptr);
    EXPECT_THROW(declaration->builder(*matched), core_module::MissingOrInvalidParameterError);
    EXPECT_EQ(SelectStoreRouteArgs("{\"id\":\"1\"}", "{\"systemType\":40}").toString(),
              "SelectStoreRouteArgs{company: {\"id\":\"1\"}, application: {\"systemType\":40}, key: null}");

    // The page built below gets a company without stores, so its two stores come from this record.
    writeCache(
        std::vector<CompanyEntity>{testCompany("1880", 0, {testStore(1, "1880"), testStore(2, "1880")})});
    // Held by the unique_ptr until the type is checked, so a failed ASSERT still frees the widget.
    // After release() the fixture owns it and TearDown deletes it.
    std::unique_ptr<QWidget> built(declaration->builder(
        selectStoreRoute(storePageJson(testCompany("1880", 0, {}).toJson()), storePagePosApplication())));
    ASSERT_NE(dynamic_cast<SelectStorePage*>(built.get()), nullptr);
    page = static_cast<SelectStorePage*>(built.release());
    ASSERT_TRUE(loaded());
}

}  // namespace
}  // namespace user_module::testing

namespace user_module::testing {
namespace {

// A picture of the store page for people to look at; written to $PAVU_SCREENSHOT_DIR, or to
// "screenshots" under the test's working folder.
// The store choice in the theme the root view gives: the theme's family, every control framed.
TEST_F(SelectStorePageTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    // Created before the page, so that the page is built with the theme already applied.
    const pavu_test::ApplicationThemeScope theme;
    const auto company =
        testCompany("1880", 0, {testStore(501, "1880"), testStore(502, "1880"), testStore(503, "1880")});
    writeCache(std::vector<CompanyEntity>{company});
    open(company);
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(waitForRest());
    // An empty report means that the audit found nothing; otherwise its text appears in the
    // failure.
    EXPECT_EQ(pavu_test::designSystemReport(*page), "");
}

TEST_F(SelectStorePageTest, RendersTheStorePageOffscreen) {
    const auto company =
        testCompany("1880", 0, {testStore(501, "1880"), testStore(502, "1880"), testStore(503, "1880")});
    writeCache(std::vector<CompanyEntity>{company});
    // Before open(), which gives the page the host's size; the picture is therefore 800 by 640 in
    // widget units.
    host.resize(800, 640);
    open(company);
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(waitForRest());
    const QString folder = qEnvironmentVariableIsSet("PAVU_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("PAVU_SCREENSHOT_DIR")
                               : QDir::current().filePath(QStringLiteral("screenshots"));
    // mkpath also succeeds when the folder is already there, so repeated runs work and write to
    // the same file name.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage shot = page->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("select_store_page.png"))));
}

}  // namespace
}  // namespace user_module::testing
