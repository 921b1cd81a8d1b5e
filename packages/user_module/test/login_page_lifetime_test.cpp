// The sign-in page as the program holds it: built by its route in a RouterView and deleted when the
// dashboard replaces it, against tools/devserver and the real sync thread. The bloc's steps end
// with the page: none runs on the deleted bloc (scripts/test-asan reports one that does), and none
// reaches the server, the sync thread, the router or the remembered sign-in afterwards.
#include "auth_fixture.h"
#include "sign_up_google_support.h"

#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/router_view.h"
#include "data_module/src/login_cache/login_cache_store.h"
#include "user_module/src/application/login/login_bloc.h"
#include "user_module/src/presentation/login/login_page.h"
#include "user_module/src/presentation/router/user_router_binding.h"

#include <QPointer>

#include <nlohmann/json.hpp>

namespace user_module::testing {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kLifetimeTreePath = "/user/posUserRetailStore/getCompanyPosStore";
constexpr const char* kLifetimeDevicePath = "/user/posDeviceMapping/reportPosDevice";
constexpr const char* kLifetimeDashboardRoute = "PosDashboardRoute";

// The dashboard's place in the route table, with an empty page.
class DashboardStandInBinding : public core_module::RouterBindingBase {
public:
    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override {
        core_module::RouteDeclaration dashboard;
        dashboard.name = QString::fromLatin1(kLifetimeDashboardRoute);
        dashboard.path = QString::fromLatin1(kPosDashboardPath);
        dashboard.builder = [](const core_module::PageRouteInfo&) { return new QWidget; };
        previous.insert(previous.begin(), std::move(dashboard));
        return previous;
    }
};

class LoginPageLifetimeTest : public AuthFixture {
public:
    void SetUp() override {
        AuthFixture::SetUp();
        (void)sharedGoogleBrowser();  // before any bloc makes the Google client
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        window.resize(1280, 800);
        view = new core_module::RouterView(router, {}, &window);
        view->resize(window.size());
        window.show();
        // one enterprise whose one company has one store: the steps end at the POS without a tap
        const Json store{{"id", 311}, {"companyId", "1870"}, {"storeName", "Store 311"}};
        const Json company{{"id", "1870"},
                           {"companyId", 1870},
                           {"enterpriseId", 12},
                           {"isBan", 0},
                           {"stores", Json::array({store})}};
        answer(kLifetimeTreePath, Json::array({Json{{"id", 12},
                                                    {"enterpriseName", "E12"},
                                                    {"isBan", 0},
                                                    {"companyList", Json::array({company})}}}));
    }
    void TearDown() override {
        delete view;
        EXPECT_TRUE(waitForRest());
        core_module::DI::unregister<core_module::AppNavigator>();
        AuthFixture::TearDown();
    }

    // Opens the sign-in page through its route and waits until its start has loaded the countries.
    LoginPage* openLoginPage() {
        router->replaceNamed(QString::fromLatin1(kLoginPath));
        LoginPage* page = nullptr;
        EXPECT_TRUE(pavu_test::spinUntil([&] {
            page = qobject_cast<LoginPage*>(view->currentPage());
            return page && !page->bloc().state().countryList.empty() && waitForRest();
        }));
        return page;
    }
    static void confirm(LoginPage& page) {
        page.bloc().add(LoginEmailChangedEvent{"ana@shop.example"});
        page.bloc().add(LoginPasswordChangedEvent{"password"});
        page.bloc().add(LoginOnConfirm{});
    }
    QString topRoute() const { return core_module::routeNameText(router->top().get()); }
    std::optional<data_module::LoginCacheEntity> rememberedSignIn() {
        auto read = pavu_test::await(data_module::LoginCacheStore(kv).read());
        if (read.isLeft() || !read.right()) return std::nullopt;
        return *read.right();
    }
    // Lines of a bloc that went on after it was closed (dropped events and states).
    std::vector<std::string> droppedLines() {
        std::vector<std::string> dropped;
        for (const auto& line : logLinesSoFar())
            if (line.find("被忽略") != std::string::npos) dropped.push_back(line);
        return dropped;
    }

    std::shared_ptr<core_module::AppRouter> router =
        std::make_shared<core_module::AppRouter>(std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
            std::make_shared<DashboardStandInBinding>(), std::make_shared<UserRouterBinding>()});
    std::shared_ptr<core_module::AppNavigator> navigator =
        std::make_shared<core_module::AppNavigator>(router);
    QWidget window;
    core_module::RouterView* view = nullptr;
};

TEST_F(LoginPageLifetimeTest, TheDashboardReplacesThePageDuringTheEntrysPauseAndNoStepFollowsTwice) {
    for (int round = 1; round <= 2; ++round) {  // a second sign-in in the same run ends the same way
        SCOPED_TRACE(round);
        LoginPage* page = openLoginPage();
        ASSERT_NE(page, nullptr);
        const QPointer<LoginPage> watched(page);
        const auto running = page->bloc().runningHandlers();
        confirm(*page);

        ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kLifetimeDashboardRoute; }));
        ASSERT_TRUE(pavu_test::spinUntil([&] { return watched.isNull(); }));  // deleted with its bloc
        // the entry's pause ends after the page is gone: the bloc's last steps run out now
        ASSERT_TRUE(pavu_test::spinUntil([&] { return *running == 0; }));
        ASSERT_TRUE(waitForRest());

        EXPECT_EQ(router->stack().size(), 1u);
        EXPECT_EQ(droppedLines(), std::vector<std::string>{});
        const auto remembered = rememberedSignIn();
        ASSERT_TRUE(remembered);
        EXPECT_EQ(*remembered->entryPath, kPosDashboardPath);
        ASSERT_TRUE(users->store());
        EXPECT_EQ(users->store()->id, std::optional<int64_t>(311));
    }
}

TEST_F(LoginPageLifetimeTest, APageReplacedWhileTheEntryWaitsForTheServerEndsTheEntryThere) {
    devserver::Fault hold;
    hold.path = std::string("/api") + kLifetimeDevicePath;
    hold.hold = true;
    server.addFault(hold);
    LoginPage* page = openLoginPage();
    ASSERT_NE(page, nullptr);
    const QPointer<LoginPage> watched(page);
    const auto running = page->bloc().runningHandlers();
    confirm(*page);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));

    // another road replaces the page while the device report is on its way (from the event loop,
    // as a tap would: the page's deletion is deferred to it)
    QMetaObject::invokeMethod(
        &window, [this] { router->replaceNamed(QString::fromLatin1(kPosDashboardPath)); },
        Qt::QueuedConnection);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return watched.isNull(); }));
    const QPointer<QWidget> dashboard(view->currentPage());
    ASSERT_FALSE(dashboard.isNull());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return worker->idle(); }));
    const int sentToWorker = worker->sent;

    server.releaseHeld();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *running == 0; }));
    ASSERT_TRUE(waitForRest());

    // no store went to the sync thread, the dashboard was not replaced again, nothing remembered
    EXPECT_EQ(worker->sent, sentToWorker);
    EXPECT_EQ(view->currentPage(), dashboard.data());
    EXPECT_EQ(router->stack().size(), 1u);
    EXPECT_FALSE(rememberedSignIn());
    EXPECT_EQ(droppedLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace user_module::testing
