/*
 * Drives the web view page through the real browser plug-in against a small HTTP server on the
 * loopback address, so cookies, user agent and paths are judged by what the server received. Fake
 * environments cover preparation that succeeds, fails or comes late, and a router stack shows
 * whether the page has left. The page finishes its work from the event loop, so the tests wait
 * with waitUntil, which keeps events running until a condition holds. The plug-in's browser, the
 * engine's default profile and the DI container are shared by the whole process: what one test
 * leaves in the profile is there for the next, while the fixture clears DI after each of its
 * tests.
 */
#include "webview_module/src/web_view_page.h"
#include "config_module/src/app_facts.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/services/language/language_service.h"
#include "engine/app_binding.h"
#include "engine/app_entry.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "webview_module/src/browser/browser_plugin.h"
#include "webview_module/src/browser/web_browser.h"
#include "webview_module/src/router/web_view_router_binding.h"
#include "webview_module/src/web_view_environment.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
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
    // Runs while this file's statics are initialized, ahead of the test bodies, because the engine
    // reads the variable when it starts.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

// The built plug-in, loaded as the program loads it.
LoadedBrowser builtBrowser() {
    return loadBrowserPlugin(QStringLiteral(PAVU_TEST_BROWSER_PLUGIN));
}

// Loaded on first use and kept for the process. A plug-in that does not load ends the whole run
// here, since the function returns a reference and has no way to report a missing browser.
WebBrowser& browser() {
    static WebBrowser* const loaded = [] {
        const auto result = builtBrowser();
        if (!result.browser) qFatal("the built browser plug-in does not load: %s", qPrintable(result.error));
        return result.browser;
    }();
    return *loaded;
}

// Returns true once done() holds, or false after ms milliseconds. The condition is tested before
// the deadline, so one that already holds succeeds without any event being processed. done() is
// called again on every turn and should only look, not change anything.
bool waitUntil(const std::function<bool()>& done, int ms = 20000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        pavu_test::awaitEvents();
        // outside an event loop, deleteLater needs this
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// A loopback web site: "/" links to "/second", which links to "/third" (each one big link); every
// request's cookies and user agent are kept.
class WebSite {
public:
    // Strings are copied out of the request, which lives only as long as its handler. A header
    // that was not sent is kept as an empty string.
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
            res.set_content(
                "<html><body><a href='/third' style='display:block;height:100vh'>next</a></body></html>",
                "text/html");
        });
        server_.Get("/third", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("<html><body>third</body></html>", "text/html");
        });
        // one request per connection: the engine keeps idle connections, which would hold stop()
        server_.set_keep_alive_max_count(1);
        // Binding happens on the constructing thread, so the port is known before url() can be
        // called. Only the accept loop moves to the other thread; a connection made before it runs
        // waits in the socket's queue.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // stop() makes listen_after_bind() return, and join() then waits for the thread. Without the
    // join, destroying a thread that is still joinable would terminate the program, and the loop
    // would use members already destroyed.
    ~WebSite() {
        server_.stop();
        thread_.join();
    }
    QString url(const char* path = "/") const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
    }
    // Returns a copy made under the lock, because handlers may be appending on the server's
    // threads. The copy is a temporary, so a caller that wants to keep seen().front() has to copy
    // the element rather than bind a reference to it.
    std::vector<Seen> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    // Handlers call this before they fill in the response, so a request is already recorded when
    // the browser gets its answer.
    void record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.path, req.get_header_value("Cookie"), req.get_header_value("User-Agent")});
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Mutable so that the const seen() can lock it.
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

class FakePageEnvironment : public WebViewEnvironment {
public:
    QCoro::Task<void> dispose() override {
        ++disposed;
        co_return;
    }
    // The test holds its own shared pointer to the environment and can read this after the page is
    // gone.
    int disposed = 0;
};

// Factories are plain lambdas returning these: a capturing lambda must not be the coroutine.
QCoro::Task<std::shared_ptr<WebViewEnvironment>> readyEnvironment(
    std::shared_ptr<WebViewEnvironment> environment) {
    co_return environment;
}
QCoro::Task<std::shared_ptr<WebViewEnvironment>> failingEnvironment() {
    throw std::runtime_error("runtime missing");
    // The co_return below is never reached, but its presence makes the function a coroutine: the
    // exception is kept in the task and thrown where the page awaits it, not where the factory is
    // called.
    co_return std::shared_ptr<WebViewEnvironment>();
}
QCoro::Task<std::shared_ptr<WebViewEnvironment>> slowEnvironment(
    std::shared_ptr<WebViewEnvironment> environment) {
    // The parameter is taken by value, so the coroutine frame keeps the environment alive across
    // this suspension even when the page and its factory are destroyed meanwhile.
    co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    co_return environment;
}

// Answers the page's question for the browser's default user agent as told; with its own
// (off-the-record) profile, or the engine's default profile.
class AgentEnvironment : public WebViewEnvironment {
public:
    using Answer = std::function<QString()>;
    // When ownProfile is false, profile_ stays null and profile() tells the page so. Otherwise
    // this object owns the profile it asked for.
    AgentEnvironment(Answer answer, bool ownProfile) : answer_(std::move(answer)) {
        if (ownProfile) profile_ = browser().createProfile({});
    }
    // Covers an environment that was never disposed. After dispose() the pointer is null and the
    // delete does nothing.
    ~AgentEnvironment() override { delete profile_.data(); }
    QCoro::Task<void> dispose() override {
        // Deletion is left to the event loop, while clearing the pointer makes profile() null at
        // once and keeps the destructor from deleting the same object a second time.
        if (profile_) profile_->deleteLater();
        profile_ = nullptr;
        co_return;
    }
    QObject* profile() const override { return profile_; }
    // An answer that throws passes its exception on to the caller; two rows of the user agent test
    // depend on this.
    QString defaultUserAgent(WebBrowser&) const override { return answer_(); }

private:
    Answer answer_;
    QPointer<QObject> profile_;
};

// The application router's stack: a page, and the web page above it.
class PageStack {
public:
    // The navigator is registered in DI, where the page's back() finds it. The widget under test
    // is not part of this stack: the pushed web view route takes its place.
    PageStack() {
        core_module::DI::registerSingleton<core_module::AppNavigator>(
            std::make_shared<core_module::AppNavigator>(router_));
        pushed_.push_back(router_->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute"))));
        pushed_.push_back(router_->push(webViewRoute({})));
    }
    // 2 after construction. A page that leaves pops the upper entry, which gives 1; going back
    // inside the web view leaves it at 2.
    std::size_t depth() const { return router_->stack().size(); }

private:
    std::shared_ptr<core_module::StackRouter> router_ = std::make_shared<core_module::StackRouter>("Root");
    std::vector<QCoro::Task<std::optional<QVariant>>> pushed_;
};

// Gives the value of one cookie in a Cookie header. For "os=Linux; code=90" and the name "code",
// the first pair ends at 8 and does not match; the search moves to 10, where "code=" matches, and
// the two characters from 15 on give "90". Comparing only at the start of a pair keeps "code" from
// matching inside a longer name.
std::string cookieValue(const std::string& header, const std::string& name) {
    const std::string key = name + "=";
    for (std::size_t at = 0; at < header.size();) {
        // The last pair has no "; " after it, so find() gives npos and min() turns that into the
        // header's length.
        const std::size_t end = std::min(header.find("; ", at), header.size());
        if (header.compare(at, key.size(), key) == 0)
            return header.substr(at + key.size(), end - at - key.size());
        at = end + 2;
    }
    // Differs from the empty string, so a cookie that was not sent can be told from one sent with
    // an empty value.
    return "(absent)";
}

class WebViewPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cookies and the user agent are expected to carry 90, the separate last argument, and
        // not the build number 86. As the two differ, a mix-up of them fails the tests.
        config_module::AppFacts::initPackageInfo({.appName = QStringLiteral("PavuPOS"),
                                                  .packageName = QStringLiteral("com.sorbane.pavupos"),
                                                  .version = QStringLiteral("1.6.1"),
                                                  .buildNumber = QStringLiteral("86")},
                                                 90);
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(
            std::make_shared<zq_logger_kit::AppLogger>(
                std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
    }
    // Also drops what single tests registered, such as the language service or the navigator of a
    // PageStack.
    void TearDown() override { core_module::DI::reset(); }

    // The level must match exactly, the message only at its start. The sink keeps growing through
    // a test, so loops pass the record count taken at the start of a row as since; otherwise a
    // line from an earlier row would count.
    bool logged(const QString& level, const QString& start, std::size_t since = 0) const {
        for (std::size_t i = since; i < sink->records.size(); ++i)
            if (sink->records[i].level == level && sink->records[i].message.startsWith(start)) return true;
        return false;
    }

    // Showing the page is part of the setup: the web view appears only after the first paint. The
    // empty default factory replaces the page's own default, so no environment is made unless a
    // test gives one. The caller owns the page, and destroying it is how a test leaves it.
    std::unique_ptr<WebViewPage> shownPage(WebViewPage::Params params,
                                           WebViewPage::EnvironmentFactory factory = {},
                                           WebViewPage::BrowserSource source = &builtBrowser) {
        auto page = std::make_unique<WebViewPage>(std::move(params), std::move(factory), std::move(source));
        page->resize(800, 600);
        page->show();
        return page;
    }

    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
};

// The page a path opens, built as the router builds it.
std::unique_ptr<WebViewPage> pageOpenedBy(core_module::AppRouter& router, const QString& path) {
    // Null when the path matches no route or a different one, and also when the builder returns
    // another widget type. The page is built but not shown, and the caller owns it.
    const auto route = router.match(path);
    if (!route || route->routeName() != QLatin1String("WebViewRoute")) return nullptr;
    const auto* declaration = router.declarationOf(route->routeName());
    return std::unique_ptr<WebViewPage>(qobject_cast<WebViewPage*>(declaration->builder(*route)));
}

TEST(WebViewRoute, OpenedByPathTheQueryGivesTheArguments) {
    // This test does not use the fixture, so it registers a logger of its own, without sinks, and
    // resets DI at its end.
    core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(
        std::make_shared<zq_logger_kit::AppLogger>(std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{}));
    core_module::AppRouter router({std::make_shared<WebViewRouterBinding>()});
    struct Case {
        const char* flag;  // the value of both flags; null: absent
        bool value;
    };
    // Only the word "false", in any letter case, turns a flag off. "no", "0", an empty value,
    // "falsey" and an absent flag all leave it on.
    constexpr Case cases[] = {{"false", false}, {"FALSE", false}, {"False", false}, {"fAlSe", false},
                              {"true", true},   {"TRUE", true},   {"no", true},     {"0", true},
                              {"", true},       {"falsey", true}, {nullptr, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag ? c.flag : "(absent)");
        const QString flags =
            c.flag ? QStringLiteral("&showAppBar=%1&safeArea=%1").arg(QLatin1String(c.flag)) : QString();
        // The address is percent-encoded so that its own "?b=1" does not end up in the route's
        // query; the page must receive it decoded.
        const auto page =
            pageOpenedBy(router, "/webview?originUrl=http%3A%2F%2F127.0.0.1%3A9%2Fa%3Fb%3D1&title=T" + flags);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->params().originUrl, "http://127.0.0.1:9/a?b=1");
        EXPECT_EQ(page->params().title, "T");
        EXPECT_EQ(page->params().showAppBar, c.value);
        EXPECT_EQ(page->params().safeArea, c.value);
        EXPECT_EQ(page->appBar() != nullptr, c.value);
    }
    // each flag on its own
    const auto mixed = pageOpenedBy(router, QStringLiteral("/webview?showAppBar=true&safeArea=False"));
    ASSERT_NE(mixed, nullptr);
    EXPECT_TRUE(mixed->params().showAppBar);
    EXPECT_FALSE(mixed->params().safeArea);

    // no query: an empty address and title, which the page shows as its error
    const auto bare = pageOpenedBy(router, QStringLiteral("/webview"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->params().originUrl, QString());
    EXPECT_EQ(bare->params().title, QString());
    EXPECT_TRUE(bare->params().showAppBar);
    EXPECT_TRUE(bare->params().safeArea);
    auto* message = bare->findChild<QLabel*>(QStringLiteral("errorText"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("error http url: "));

    // the navigator's own path for an address with a query of its own arrives decoded
    const auto pushed =
        pageOpenedBy(router, core_module::AppNavigator::webViewPath(QStringLiteral("http://a.b/?x=1&y=2#top"),
                                                                    QStringLiteral("Help")));
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(pushed->params().originUrl, "http://a.b/?x=1&y=2#top");
    EXPECT_EQ(
        WebViewRouteArgs::fromQuery({{"originUrl", "http://a.b/c?d=1"}, {"title", "Help & more"}}).toString(),
        "WebViewRouteArgs{key: null, originUrl: http://a.b/c?d=1, title: Help & more, showAppBar: true, "
        "safeArea: true}");

    // a typed route object of another argument class fails as every route does
    struct OtherArgs : core_module::RouteArgs {
        QString className() const override { return "OtherArgs"; }
        QString toString() const override { return "OtherArgs{}"; }
    };
    const auto* declaration = router.declarationOf(QStringLiteral("WebViewRoute"));
    ASSERT_NE(declaration, nullptr);
    // The builder itself throws on the wrong argument class, before any page exists.
    EXPECT_THROW(
        declaration->builder(core_module::PageRouteInfo("WebViewRoute", std::make_shared<OtherArgs>())),
        core_module::MissingOrInvalidParameterError);
    EXPECT_EQ(
        webViewRoute(WebViewRouteArgs{}).toString(),
        "WebViewRoute(WebViewRouteArgs{key: null, originUrl: , title: , showAppBar: true, safeArea: true})");
    core_module::DI::reset();
}

TEST(WebViewAddress, OnlyHttpAndHttpsWithAHostAreWebAddressesInAnyLetterCase) {
    for (const char* address :
         {"http://127.0.0.1/", "https://example.com/a?b=1", "HTTP://127.0.0.1/", "HttpS://Example.com"})
        EXPECT_TRUE(isWebAddress(QUrl(QString::fromLatin1(address)))) << address;
    // Several of these begin with "http" and would pass a check of the first letters. "httpx" and
    // "http-evil" are other schemes; "http:/etc/passwd" and "https:javascript:alert(1)" have an
    // accepted scheme but no host.
    for (const char* address :
         {"httpx://127.0.0.1/", "http-evil:x", "httpfile:/etc/passwd", "http:/etc/passwd",
          "https:javascript:alert(1)", "file:///etc/passwd", "javascript:alert(1)", "data:text/html,x",
          "ftp://127.0.0.1/", "about:blank", ""})
        EXPECT_FALSE(isWebAddress(QUrl(QString::fromLatin1(address)))) << address;
}

TEST_F(WebViewPageTest, AddressesThatAreNoWebAddressShowTheError) {
    for (const QString& address :
         {QStringLiteral("ftp://127.0.0.1/a"), QString(), QStringLiteral("about:blank"),
          QStringLiteral("httpx://127.0.0.1/"), QStringLiteral("http:/etc/passwd"),
          QStringLiteral("https:javascript:alert(1)")}) {
        SCOPED_TRACE(address.toStdString());
        auto page = shownPage({.originUrl = address});
        auto* message = page->findChild<QLabel*>(QStringLiteral("errorText"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), QStringLiteral("error http url: ") + address);
        ASSERT_NE(page->appBar(), nullptr);
        // The preparation ends for these addresses as well. Waiting for it gives the null check
        // below its meaning, since a web view could otherwise still be on its way.
        ASSERT_TRUE(waitUntil([&] { return page->environmentReady(); }));
        EXPECT_EQ(page->webView(), nullptr);
    }
    // These two pages are never shown; only the address check matters: leading blanks are trimmed
    // and the scheme's letter case is ignored.
    EXPECT_TRUE(
        WebViewPage({.originUrl = QStringLiteral("  http://127.0.0.1/")}, {}, &builtBrowser).hasWebAddress());
    EXPECT_TRUE(
        WebViewPage({.originUrl = QStringLiteral("HTTP://127.0.0.1/")}, {}, &builtBrowser).hasWebAddress());
}

TEST_F(WebViewPageTest, ProgressNeverMovesBackAndReturnsToZeroAfterTheFullBar) {
    // An address that is not a web address creates no web view, so the progress changes only
    // through the calls below.
    WebViewPage page({.originUrl = QStringLiteral("ftp://x")}, {});
    EXPECT_DOUBLE_EQ(page.progress(), WebViewPage::kInitialProgress);
    page.onProgress(30);
    EXPECT_DOUBLE_EQ(page.progress(), 0.3);
    // 20 percent would be 0.2, below the 0.3 already reached, so the call has no effect.
    page.onProgress(20);
    EXPECT_DOUBLE_EQ(page.progress(), 0.3);
    QElapsedTimer clock;
    // Started before the full bar is reported, so the measured time covers the whole stay at 1.0,
    // which must be at least 300 ms.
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
    // Put into the default profile, which the page uses here, before the page opens. The first
    // request must arrive without it, so a session left from earlier does not reach the site.
    QNetworkCookie token(QByteArrayLiteral("token"), QByteArrayLiteral("old-session"));
    token.setPath(QStringLiteral("/"));
    store->setCookie(token, QUrl(site.url()));

    auto page = shownPage({.originUrl = QStringLiteral("  ") + site.url(), .title = QStringLiteral("Help")});
    std::vector<double> progress;
    QObject::connect(page.get(), &WebViewPage::progressChanged, [&](double p) { progress.push_back(p); });
    // The view's appearance and the first request's arrival are separate events on different
    // threads, so both are waited for.
    ASSERT_TRUE(waitUntil([&] { return page->webView() != nullptr && !site.seen().empty(); }));
    ASSERT_NE(page->appBar(), nullptr);

    const auto first = site.seen().front();
    EXPECT_EQ(first.path, "/");
    EXPECT_EQ(cookieValue(first.cookie, "versionName"), "1.6.1");
    EXPECT_EQ(cookieValue(first.cookie, "code"), "90");
    EXPECT_EQ(cookieValue(first.cookie, "os"), "Linux");
    // No language service is registered in this test, so this is the value the page falls back to.
    EXPECT_EQ(cookieValue(first.cookie, "pmr-lang"), "en-US,en");
    EXPECT_EQ(cookieValue(first.cookie, "token"), "(absent)") << first.cookie;
    // The engine's own agent comes first, then " ;" and the application's part. The checks take
    // the two ends apart because the engine's part depends on its build.
    const std::string suffix = " ;com.sorbane.pavupos;PavuPOS/VersionName=1.6.1&os=Linux&VersionCode=90";
    EXPECT_TRUE(first.userAgent.starts_with("Mozilla/")) << first.userAgent;
    EXPECT_TRUE(first.userAgent.ends_with(suffix)) << first.userAgent;
    EXPECT_EQ(page->userAgent().toStdString(), first.userAgent);

    // full, then back to 0
    ASSERT_TRUE(waitUntil([&] { return !progress.empty() && progress.back() == 0.0; }));
    EXPECT_NE(std::find(progress.begin(), progress.end(), 1.0), progress.end());
    EXPECT_TRUE(logged("debug", "request webview url: "));

    auto* view = qobject_cast<QWebEngineView*>(page->webView());
    int started = 0;
    int loaded = 0;
    // Connected after the bar has returned to 0, so the counters serve the navigations that follow
    // the first load.
    QObject::connect(view, &QWebEngineView::loadStarted, [&] { ++started; });
    QObject::connect(view, &QWebEngineView::loadFinished, [&] { ++loaded; });
    // a person's click: the engine skips entries a script added when going back. A page that has
    // just loaded may not take clicks yet, so the click is repeated until a load starts; a taken
    // click starts one at once, and the load that follows is waited for as long as it takes.
    const auto followLink = [&] {
        const int startedBefore = started;
        const int before = loaded;
        for (int attempt = 0; attempt < 20 && started == startedBefore; ++attempt) {
            // The view passes its input to a child widget, its focus proxy, so the click has to be
            // sent there. The link is as high as the window, and the point (40, 40) lies on it.
            QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(40, 40));
            waitUntil([&] { return started > startedBefore; }, 1000);
        }
        // Exactly one more load is required, so a repeated click that led to a second load fails
        // the test. If none of the 20 attempts starts a load, this wait runs out and gives false.
        return waitUntil([&] { return loaded > before; }) && loaded == before + 1;
    };
    ASSERT_TRUE(followLink());
    EXPECT_EQ(view->url().path(), QStringLiteral("/second"));
    EXPECT_TRUE(logged("debug", "webview 重定向: " + site.url("/second")));
    ASSERT_TRUE(followLink());
    EXPECT_EQ(view->url().path(), QStringLiteral("/third"));

    // a navigation away from the web is refused and the page stays (a page's own script is
    // stopped by the engine already: the navigation is asked for from outside)
    view->setUrl(QUrl(QStringLiteral("file:///etc/passwd")));
    // The log line shows that the page itself turned the address down; an unchanged address alone
    // could also mean that the navigation had not begun.
    ASSERT_TRUE(waitUntil([&] { return logged("debug", "webview refused: file:///etc/passwd"); }));
    // the asked address shows until the refusal is taken back
    ASSERT_TRUE(waitUntil([&] { return view->url().path() == QStringLiteral("/third"); }));

    // one entry per press; only the first entry leaves the page
    PageStack stack;
    // The history is "/", "/second", "/third", with the view on the last. Two presses load
    // "/second" and then "/" while the stack stays at 2; the refused file address has added no
    // entry. The press after the loop finds nothing to go back to and pops the page, which leaves
    // 1.
    for (const char* path : {"/second", "/"}) {
        SCOPED_TRACE(path);
        const int before = loaded;
        page->back();
        ASSERT_TRUE(waitUntil([&] { return loaded == before + 1; }));
        EXPECT_EQ(view->url().path(), QString::fromLatin1(path));
        EXPECT_EQ(stack.depth(), 2u);
    }
    page->back();
    EXPECT_EQ(stack.depth(), 1u);
}

TEST_F(WebViewPageTest, BackBeforeTheBrowserExistsClosesThePage) {
    PageStack stack;
    WebViewPage page({.originUrl = QStringLiteral("http://127.0.0.1:9/")}, {}, &builtBrowser);  // never drawn
    ASSERT_EQ(page.webView(), nullptr);
    // Without a first paint there is no web view and no history to ask, so back() must go straight
    // to the navigator.
    page.back();
    EXPECT_EQ(stack.depth(), 1u);
}

// The default profile first gets the application's agent; a failed preparation on it afterwards
// must send the engine's own again.
TEST_F(WebViewPageTest, TheUserAgentLeadsWithTheBrowsersDefaultWhenItReportsOne) {
    const std::string app = "com.sorbane.pavupos;PavuPOS/VersionName=1.6.1&os=Linux&VersionCode=90";
    // Asked from the engine at run time, so the expected strings hold for whatever engine build
    // the plug-in uses.
    const std::string engine = browser().engineDefaultUserAgent().toStdString();
    ASSERT_TRUE(engine.starts_with("Mozilla/")) << engine;
    struct Case {
        const char* name;
        AgentEnvironment::Answer answer;
        bool ownProfile;
        std::string sent;
        std::string stored;
        QString errorLine;
    };
    // sent is the agent the server sees, stored the one the page reports. An empty answer leaves
    // the application's part alone, without the " ;". A MissingPluginException is logged and
    // treated like an empty answer. Any other exception ends the preparation: the page reports no
    // agent and the engine's own is sent. The first row must stay ahead of the last, as both use
    // the default profile.
    const Case cases[] = {
        {"the engine's default",
         [] { return browser().engineDefaultUserAgent(); },
         false,
         engine + " ;" + app,
         engine + " ;" + app,
         {}},
        {"a profile that reports none", [] { return QString(); }, true, app, app, {}},
        {"a platform that cannot tell",
         []() -> QString { throw MissingPluginException("no implementation for getDefaultUserAgent"); }, true,
         app, app, "webview 获取默认 UserAgent 失败: no implementation for getDefaultUserAgent\n"},
        {"a browser that fails", []() -> QString { throw std::runtime_error("browser gone"); }, false, engine,
         "", "webview 初始化 cookie / userAgent 失败: browser gone\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebSite site;
        const std::size_t since = sink->records.size();
        auto environment = std::make_shared<AgentEnvironment>(c.answer, c.ownProfile);
        WebViewPage::EnvironmentFactory factory = [environment](WebBrowser&) {
            return readyEnvironment(environment);
        };
        auto page = shownPage({.originUrl = site.url()}, factory);
        ASSERT_TRUE(waitUntil([&] { return page->isWebViewShown() && !site.seen().empty(); }));
        const auto first = site.seen().front();
        EXPECT_EQ(first.userAgent, c.sent);
        EXPECT_EQ(page->userAgent().toStdString(), c.stored);
        // Holds for the failing row too: the version cookie is in place although the agent could
        // not be asked for.
        EXPECT_EQ(cookieValue(first.cookie, "versionName"), "1.6.1");
        if (c.errorLine.isEmpty())
            EXPECT_FALSE(logged("error", "webview", since));
        else
            EXPECT_TRUE(logged("error", c.errorLine, since));
        // The agent is logged exactly when the page has stored one, so the last row must have no
        // such line.
        EXPECT_EQ(logged("debug", "userAgent ", since), !c.stored.empty());
    }
}

TEST_F(WebViewPageTest, TheLanguageCookieFollowsTheLanguageInUse) {
    QTemporaryDir folder;
    auto storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                      folder.filePath("prefs.json"));
    // The language service is built on this storage, so it is initialized first.
    storage->init();
    auto language = std::make_shared<core_module::LanguageService>(storage);
    core_module::DI::registerSingleton<core_module::LanguageService>(language);
    using core_module::LanguageMode;
    struct Case {
        LanguageMode mode;
        const char* tag;
    };
    constexpr Case cases[] = {{LanguageMode::ha, "ha-NG"},    {LanguageMode::fr, "fr-FR"},
                              {LanguageMode::zh, "zh-CN,zh"}, {LanguageMode::ar, "ar-SA"},
                              {LanguageMode::sw, "sw-KE"},    {LanguageMode::pt, "pt-AO"},
                              {LanguageMode::en, "en-US,en"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Awaited to the end, so the page created next sees the new language.
        pavu_test::await(language->changeLanguage(c.mode));
        // Each row gets a new port, but cookies are not kept apart by port: the default profile
        // still holds the previous row's language for 127.0.0.1. The row passes only if the page
        // replaces that value before its first request.
        WebSite site;
        auto page = shownPage({.originUrl = site.url()});
        ASSERT_TRUE(waitUntil([&] { return !site.seen().empty(); }));
        EXPECT_EQ(cookieValue(site.seen().front().cookie, "pmr-lang"), c.tag);
    }
}

TEST_F(WebViewPageTest, WithoutAppBarAndWithAFailedEnvironmentTheWebViewStillShows) {
    WebSite site;
    // The exception appears when the page awaits the task. The page logs it and goes on without an
    // environment, so the site still loads with the full user agent.
    WebViewPage::EnvironmentFactory failing = [](WebBrowser&) { return failingEnvironment(); };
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
    WebViewPage::EnvironmentFactory factory = [&](WebBrowser& browser) {
        // A second owner is kept outside the page, so the environment can be examined both while
        // the page lives and after it is gone.
        environment = createProfileEnvironment(browser, folder.filePath("webview2"));
        return readyEnvironment(environment);
    };
    auto page = shownPage({.originUrl = site.url()}, factory);
    ASSERT_TRUE(waitUntil([&] { return !site.seen().empty(); }));
    auto* engineProfile = qobject_cast<QWebEngineProfile*>(environment->profile());
    ASSERT_NE(engineProfile, nullptr);
    EXPECT_NE(engineProfile, QWebEngineProfile::defaultProfile());
    EXPECT_FALSE(engineProfile->isOffTheRecord());
    EXPECT_EQ(engineProfile->persistentStoragePath(), folder.filePath("webview2"));
    // The folder holds cookies and site data, so group and others must not be able to read it.
    EXPECT_FALSE(QFileInfo(folder.filePath("webview2"))
                     .permissions()
                     .testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
    EXPECT_NE(site.seen().front().cookie.find("versionName=1.6.1"), std::string::npos);
    // A QPointer turns null when its object is destroyed, which makes the later deletion
    // observable.
    QPointer<QObject> profile = environment->profile();
    page.reset();
    // The page's destructor releases the environment far enough that profile() is null at once.
    // The profile object itself goes later, through a deferred delete that waitUntil delivers.
    EXPECT_EQ(environment->profile(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return profile.isNull(); }));
}

TEST_F(WebViewPageTest, LeavingBeforeTheEnvironmentExistsReleasesItOnceCreated) {
    auto environment = std::make_shared<FakePageEnvironment>();
    WebViewPage::EnvironmentFactory slow = [environment](WebBrowser&) {
        return slowEnvironment(environment);
    };
    auto page = shownPage({.originUrl = QStringLiteral("http://127.0.0.1:9/")}, slow);
    // The slow factory needs the event loop to go on after its 50 ms, and no test code runs the
    // loop before this, so the page is gone before an environment can be handed over.
    page.reset();
    // The wait asks for exactly one disposal: the environment arrives with no page left to own it
    // and still has to be released.
    ASSERT_TRUE(waitUntil([&] { return environment->disposed == 1; }));
}

// The program's own road: the route's page finds the plug-in beside the app library, in the data
// folder the engine loaded the app from.
TEST_F(WebViewPageTest, ThePageOfTheRouteOpensTheSiteThroughThePluginInTheDataFolder) {
    engine::AppEntryContext context;
    // The plug-in's own folder is given as the data folder, so the default lookup must arrive at
    // the same file, as the next check confirms.
    context.data_folder = QFileInfo(QStringLiteral(PAVU_TEST_BROWSER_PLUGIN)).absolutePath().toStdString();
    engine::AppBinding::Install(context);
    EXPECT_EQ(browserPluginFile(), QStringLiteral(PAVU_TEST_BROWSER_PLUGIN));
    WebSite site;
    core_module::AppRouter router({std::make_shared<WebViewRouterBinding>()});
    auto page =
        pageOpenedBy(router, core_module::AppNavigator::webViewPath(site.url(), QStringLiteral("Help")));
    // The binding is needed only while the page is being built; the page opens the site below
    // after the reset.
    engine::AppBinding::Reset();
    ASSERT_NE(page, nullptr);
    page->resize(800, 600);
    page->show();
    ASSERT_TRUE(waitUntil([&] { return page->webView() != nullptr && !site.seen().empty(); }));
    EXPECT_EQ(site.seen().front().path, "/");
    EXPECT_NE(qobject_cast<QWebEngineView*>(page->webView()), nullptr);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("errorText")), nullptr);
}

// Without a working plug-in the page says so where the web view would be, and still leaves.
TEST_F(WebViewPageTest, AMissingOrForeignPluginShowsTheErrorInsteadOfTheWebView) {
    QTemporaryDir folder;
    QFile notALibrary(folder.filePath(browserPluginFileName()));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a library");
    // Closing flushes the text to disk, so the loader meets a file with the right name and content
    // that is no library.
    notALibrary.close();
    struct Case {
        const char* name;
        QString file;
    };
    const Case cases[] = {
        {"no file", folder.filePath(QStringLiteral("absent/") + browserPluginFileName())},
        {"a file that is no library", notALibrary.fileName()},
        {"a program's data folder without it", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t since = sink->records.size();
        // An empty file name selects the page's default source, the others are loaded directly.
        // The name is copied into the lambda, so the source does not depend on the row.
        WebViewPage::BrowserSource source = [file = c.file] {
            return file.isEmpty() ? WebViewPage::defaultBrowserSource()() : loadBrowserPlugin(file);
        };
        PageStack stack;
        auto page =
            shownPage({.originUrl = QStringLiteral("http://127.0.0.1:9/"), .title = QStringLiteral("Help")},
                      {}, source);
        // True although no web view exists: it says that the body has been filled, here with the
        // error text.
        ASSERT_TRUE(waitUntil([&] { return page->isWebViewShown(); }));
        auto* message = page->findChild<QLabel*>(QStringLiteral("errorText"));
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->text().startsWith(QStringLiteral("The web page cannot be shown")))
            << message->text().toStdString();
        // a label added to a shown page is shown by the layout on the next turn of the loop
        EXPECT_TRUE(waitUntil([&] { return message->isVisible(); }));
        EXPECT_EQ(page->webView(), nullptr);
        ASSERT_NE(page->appBar(), nullptr);
        EXPECT_TRUE(logged("error", QStringLiteral("webview 浏览器插件加载失败: "), since));
        // With no browser there is no history, so one press takes the stack from 2 to 1.
        page->back();
        EXPECT_EQ(stack.depth(), 1u);
    }
}

}  // namespace
}  // namespace webview_module
