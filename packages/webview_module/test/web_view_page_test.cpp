#include "webview_module/src/web_view_page.h"
#include "config_module/src/app_facts.h"
#include "core_module/src/di/di.h"
#include "core_module/src/router/app_router.h"
#include "tests/support/await_task.h"
#include "webview_module/src/router/web_view_router_binding.h"
#include "webview_module/src/web_view_environment.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkCookie>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest/QTest>

#include <QCoro/QCoroTimer>

#include <unistd.h>
#include <mutex>
#include <thread>

namespace webview_module {
namespace {

// Chromium refuses to start as root with its sandbox on; the test machine runs tests as root.
const bool kSandboxSettled = [] {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

bool waitUntil(const std::function<bool()>& done, int ms = 20000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // outside an event loop, deleteLater needs this
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// A loopback web site: "/" (one big link) links to "/second"; every request's cookies and user agent are
// kept.
class WebSite {
public:
    struct Seen {
        std::string path, cookie, userAgent;
    };

    WebSite() {
        server_.Get("/", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content(
                "<html><body><a href='/second' style='display:block;height:100vh'>next</a></body></html>",
                "text/html");
        });
        server_.Get("/second", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("<html><body>second</body></html>", "text/html");
        });
        // one request per connection: the engine keeps idle connections, which would hold stop()
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~WebSite() {
        server_.stop();
        thread_.join();
    }
    QString url(const char* path = "/") const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
    }
    std::vector<Seen> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.path, req.get_header_value("Cookie"), req.get_header_value("User-Agent")});
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

class FakePageEnvironment : public WebViewEnvironment {
public:
    QCoro::Task<void> dispose() override {
        ++disposed;
        co_return;
    }
    int disposed = 0;
};

// Factories are plain lambdas returning these: a capturing lambda must not be the coroutine.
QCoro::Task<std::shared_ptr<WebViewEnvironment>> readyEnvironment(
    std::shared_ptr<WebViewEnvironment> environment) {
    co_return environment;
}
QCoro::Task<std::shared_ptr<WebViewEnvironment>> failingEnvironment() {
    throw std::runtime_error("runtime missing");
    co_return std::shared_ptr<WebViewEnvironment>();
}
QCoro::Task<std::shared_ptr<WebViewEnvironment>> slowEnvironment(
    std::shared_ptr<WebViewEnvironment> environment) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    co_return environment;
}

class WebViewPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        config_module::AppFacts::initPackageInfo({.appName = QStringLiteral("PavuPOS"),
                                                  .packageName = QStringLiteral("com.sorbane.pavupos"),
                                                  .version = QStringLiteral("1.6.1"),
                                                  .buildNumber = QStringLiteral("86")},
                                                 90);
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(
            std::make_shared<zq_logger_kit::AppLogger>(
                std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
    }
    void TearDown() override { core_module::DI::reset(); }

    bool logged(const QString& level, const QString& start) const {
        for (const auto& r : sink->records)
            if (r.level == level && r.message.startsWith(start)) return true;
        return false;
    }

    std::unique_ptr<WebViewPage> shownPage(WebViewPage::Params params,
                                           WebViewPage::EnvironmentFactory factory = {}) {
        auto page = std::make_unique<WebViewPage>(std::move(params), std::move(factory));
        page->resize(800, 600);
        page->show();
        return page;
    }

    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
};

TEST(WebViewRoute, ArgumentsFromTheQueryAndTheirTextForm) {
    struct Case {
        QVariantMap query;
        QString text;
    };
    const Case cases[] = {
        {{}, "WebViewRouteArgs{key: null, originUrl: , title: , showAppBar: true, safeArea: true}"},
        {{{"originUrl", "http://a.b/c?d=1"},
          {"title", "Help & more"},
          {"showAppBar", "FALSE"},
          {"safeArea", "no"}},
         "WebViewRouteArgs{key: null, originUrl: http://a.b/c?d=1, title: Help & more, showAppBar: false, "
         "safeArea: true}"},
        {{{"showAppBar", "true"}, {"safeArea", "False"}},
         "WebViewRouteArgs{key: null, originUrl: , title: , showAppBar: true, safeArea: false}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(WebViewRouteArgs::fromQuery(c.query).toString(), c.text);
    }

    // the navigator's web-view path reaches the page with its query decoded
    core_module::AppRouter router({std::make_shared<WebViewRouterBinding>()});
    const auto route =
        router.match(QStringLiteral("/webview?originUrl=http%3A%2F%2Fa.b%2F%3Fx%3D1%26y%3D2&title=T"
                                    "&showAppBar=FaLsE&safeArea=true"));
    ASSERT_TRUE(route);
    EXPECT_EQ(route->routeName(), "WebViewRoute");
    const auto args = WebViewRouteArgs::fromQuery(route->queryParams());
    EXPECT_EQ(args.originUrl, "http://a.b/?x=1&y=2");
    EXPECT_FALSE(args.showAppBar);

    // a typed route object of another argument class fails as every route does
    struct OtherArgs : core_module::RouteArgs {
        QString className() const override { return "OtherArgs"; }
        QString toString() const override { return "OtherArgs{}"; }
    };
    const auto* declaration = router.declarationOf(QStringLiteral("WebViewRoute"));
    ASSERT_NE(declaration, nullptr);
    EXPECT_THROW(
        declaration->builder(core_module::PageRouteInfo("WebViewRoute", std::make_shared<OtherArgs>())),
        core_module::MissingOrInvalidParameterError);
    EXPECT_EQ(
        webViewRoute(WebViewRouteArgs{}).toString(),
        "WebViewRoute(WebViewRouteArgs{key: null, originUrl: , title: , showAppBar: true, safeArea: true})");
}

TEST_F(WebViewPageTest, AddressesThatAreNoWebAddressShowTheError) {
    for (const QString& address :
         {QStringLiteral("ftp://127.0.0.1/a"), QString(), QStringLiteral("about:blank")}) {
        SCOPED_TRACE(address.toStdString());
        auto page = shownPage({.originUrl = address});
        auto* message = page->findChild<QLabel*>(QStringLiteral("errorText"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), QStringLiteral("error http url: ") + address);
        ASSERT_NE(page->appBar(), nullptr);
        ASSERT_TRUE(waitUntil([&] { return page->environmentReady(); }));
        EXPECT_EQ(page->webView(), nullptr);
    }
    EXPECT_TRUE(WebViewPage({.originUrl = QStringLiteral("  http://127.0.0.1/")}, {}).hasWebAddress());
}

TEST_F(WebViewPageTest, ProgressNeverMovesBackAndReturnsToZeroAfterTheFullBar) {
    WebViewPage page({.originUrl = QStringLiteral("ftp://x")}, {});
    EXPECT_DOUBLE_EQ(page.progress(), WebViewPage::kInitialProgress);
    page.onProgress(30);
    EXPECT_DOUBLE_EQ(page.progress(), 0.3);
    page.onProgress(20);
    EXPECT_DOUBLE_EQ(page.progress(), 0.3);
    QElapsedTimer clock;
    clock.start();
    page.onProgress(100);
    EXPECT_DOUBLE_EQ(page.progress(), 1.0);
    ASSERT_TRUE(waitUntil([&] { return page.progress() == 0.0; }));
    EXPECT_GE(clock.elapsed(), 300);
}

// The whole road against a real site: cookies and user agent reach the first request, the page
// loads with its progress, going back stays inside the web view until there is nothing left.
TEST_F(WebViewPageTest, LoadsTheSiteWithCookiesAndUserAgent) {
    WebSite site;
    auto* store = QWebEngineProfile::defaultProfile()->cookieStore();
    QNetworkCookie token(QByteArrayLiteral("token"), QByteArrayLiteral("old-session"));
    token.setPath(QStringLiteral("/"));
    store->setCookie(token, QUrl(site.url()));

    auto page = shownPage({.originUrl = QStringLiteral("  ") + site.url(), .title = QStringLiteral("Help")});
    std::vector<double> progress;
    QObject::connect(page.get(), &WebViewPage::progressChanged, [&](double p) { progress.push_back(p); });
    ASSERT_TRUE(waitUntil([&] { return page->webView() != nullptr && !site.seen().empty(); }));
    ASSERT_NE(page->appBar(), nullptr);

    const auto first = site.seen().front();
    EXPECT_EQ(first.path, "/");
    for (const char* cookie : {"versionName=1.6.1", "code=90", "os=Linux", "pmr-lang=en-US,en"})
        EXPECT_NE(first.cookie.find(cookie), std::string::npos) << cookie << " in " << first.cookie;
    EXPECT_EQ(first.cookie.find("token"), std::string::npos) << first.cookie;
    const std::string suffix = " ;com.sorbane.pavupos;PavuPOS/VersionName=1.6.1&os=Linux&VersionCode=90";
    EXPECT_TRUE(first.userAgent.starts_with("Mozilla/")) << first.userAgent;
    EXPECT_TRUE(first.userAgent.ends_with(suffix)) << first.userAgent;
    EXPECT_EQ(page->userAgent().toStdString(), first.userAgent);

    // full, then back to 0
    ASSERT_TRUE(waitUntil([&] { return !progress.empty() && progress.back() == 0.0; }));
    EXPECT_NE(std::find(progress.begin(), progress.end(), 1.0), progress.end());
    EXPECT_TRUE(logged("debug", "request webview url: "));

    auto* view = qobject_cast<QWebEngineView*>(page->webView());
    int loaded = 0;
    QObject::connect(view, &QWebEngineView::loadFinished, [&] { ++loaded; });
    // a person's click: the engine skips entries a script added when going back
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_TRUE(waitUntil([&] { return loaded == 1; }));
    EXPECT_EQ(view->url().path(), QStringLiteral("/second"));
    EXPECT_TRUE(logged("debug", "webview 重定向: " + site.url("/second")));
    page->back();
    ASSERT_TRUE(waitUntil([&] { return loaded == 2; }));
    EXPECT_EQ(view->url().path(), QStringLiteral("/"));
}

TEST_F(WebViewPageTest, WithoutAppBarAndWithAFailedEnvironmentTheWebViewStillShows) {
    WebSite site;
    WebViewPage::EnvironmentFactory failing = [] { return failingEnvironment(); };
    auto page = shownPage({.originUrl = site.url(), .showAppBar = false}, failing);
    ASSERT_TRUE(waitUntil([&] { return page->webView() != nullptr && !site.seen().empty(); }));
    EXPECT_EQ(page->appBar(), nullptr);
    EXPECT_TRUE(logged("error", "webview 创建 Windows WebView2 环境失败: runtime missing\n"));
    EXPECT_TRUE(site.seen().front().userAgent.ends_with("&VersionCode=90"));
}

TEST_F(WebViewPageTest, AProfileEnvironmentKeepsItsOwnCookiesAndIsReleasedWithThePage) {
    WebSite site;
    QTemporaryDir folder;
    std::shared_ptr<WebViewEnvironment> environment;
    WebViewPage::EnvironmentFactory factory = [&] {
        environment = createProfileEnvironment(folder.filePath("webview2"));
        return readyEnvironment(environment);
    };
    auto page = shownPage({.originUrl = site.url()}, factory);
    ASSERT_TRUE(waitUntil([&] { return !site.seen().empty(); }));
    ASSERT_NE(environment->profile(), nullptr);
    EXPECT_NE(environment->profile(), QWebEngineProfile::defaultProfile());
    EXPECT_NE(site.seen().front().cookie.find("versionName=1.6.1"), std::string::npos);
    QPointer<QWebEngineProfile> profile = environment->profile();
    page.reset();
    EXPECT_EQ(environment->profile(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return profile.isNull(); }));
}

TEST_F(WebViewPageTest, LeavingBeforeTheEnvironmentExistsReleasesItOnceCreated) {
    auto environment = std::make_shared<FakePageEnvironment>();
    WebViewPage::EnvironmentFactory slow = [environment] { return slowEnvironment(environment); };
    auto page = shownPage({.originUrl = QStringLiteral("http://127.0.0.1:9/")}, slow);
    page.reset();
    ASSERT_TRUE(waitUntil([&] { return environment->disposed == 1; }));
}

}  // namespace
}  // namespace webview_module
