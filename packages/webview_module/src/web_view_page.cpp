/*
 * Shows a web address in the embedded browser, or an error page when it is no http or https
 * address. The constructor builds the frame and starts loadWithCookies, which fetches the browser,
 * its environment, the cookies and the user agent, while the first paint reports that the frame is
 * on screen. Both sides call showWhenReady, which creates the web view once both are done. The
 * address is opened last, so that cookies and user agent have been handed to the profile before
 * the first request. On destruction the view goes before the environment.
 */
#include "webview_module/src/web_view_page.h"

#include "config_module/src/app_facts.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/services/language/language_mode.h"
#include "core_module/src/services/language/language_service.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "webview_module/src/browser/browser_plugin.h"
#include "webview_module/src/browser/web_browser.h"
#include "webview_module/src/web_view_environment.h"

#include <QGridLayout>
#include <QLabel>
#include <QNetworkCookie>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

using core_module::app_log::debug;
using core_module::app_log::error;

namespace webview_module {

namespace {

// Progress is kept as 0 to 1 and scaled for the bar: 37 percent is 0.37 and becomes 370.
constexpr int kProgressSteps = 1000;

// The operating system's name as the "OS" header sends it.
QString osName() {
#ifdef Q_OS_WIN
    return QStringLiteral("Windows");
#else
    return QStringLiteral("Linux");
#endif
}

// Falls back to English when no language service is registered.
QString languageTagNow() {
    const auto language = core_module::DI::tryGet<core_module::LanguageService>();
    return core_module::languageTag(language ? language->mode() : core_module::LanguageMode::en);
}

QObject* profileOf(WebBrowser& browser, const std::shared_ptr<WebViewEnvironment>& environment) {
    if (environment && environment->profile()) return environment->profile();
    return browser.defaultProfile();
}

// A platform that cannot tell its default only loses the leading part of the page's user agent;
// any other failure ends the preparation.
QString defaultUserAgentOf(WebBrowser& browser, const std::shared_ptr<WebViewEnvironment>& environment) {
    try {
        return environment ? environment->defaultUserAgent(browser) : browser.engineDefaultUserAgent();
    } catch (const MissingPluginException& e) {
        error(QStringLiteral("webview 获取默认 UserAgent 失败: ") + QString::fromUtf8(e.what()) +
              QStringLiteral("\n"));
        // The empty text makes composeUserAgent leave out the engine's part, and the preparation
        // goes on.
        return {};
    }
}

// With package "a.b", name "Shop", version 1.2 and build 7 on Linux this gives
// "a.b;Shop/VersionName=1.2&os=Linux&VersionCode=7". An engine text "E" is put in front as "E
// ;a.b;Shop/...".
QString composeUserAgent(const QString& engineDefault) {
    const auto& facts = config_module::AppFacts::current();
    QString agent = facts.packageName + QStringLiteral(";") + facts.appName +
                    QStringLiteral("/VersionName=") + facts.version + QStringLiteral("&os=") + osName() +
                    QStringLiteral("&VersionCode=") + facts.buildNumber;
    if (!engineDefault.isEmpty()) agent = engineDefault + QStringLiteral(" ;") + agent;
    return agent;
}

void setPageCookies(WebBrowser& browser, QObject* profile, const QUrl& address) {
    // Name and path are enough to name the cookie to delete. The profile can outlive a page, so a
    // token left from earlier is removed before this address is opened.
    QNetworkCookie token(QByteArrayLiteral("token"));
    token.setPath(QStringLiteral("/"));
    browser.deleteCookie(profile, token, address);
    const auto& facts = config_module::AppFacts::current();
    const std::pair<QString, QString> values[] = {{QStringLiteral("versionName"), facts.version},
                                                  {QStringLiteral("code"), facts.buildNumber},
                                                  {QStringLiteral("os"), osName()},
                                                  {QStringLiteral("pmr-lang"), languageTagNow()}};
    for (const auto& [name, value] : values) {
        QNetworkCookie cookie(name.toUtf8(), value.toUtf8());
        // Path "/" sends the cookie with requests to the whole host, not just to those below the
        // opened address's folder.
        cookie.setPath(QStringLiteral("/"));
        browser.setCookie(profile, cookie, address);
    }
}

// Logs each navigation and lets only those to web addresses happen.
bool acceptNavigation(const QUrl& url) {
    if (!isWebAddress(url)) {
        debug(QStringLiteral("webview refused: ") + url.toString());
        return false;
    }
    debug(QStringLiteral("webview 重定向: ") + url.toString());
    return true;
}

void logLoading(BrowserViewHooks::Load load, const QUrl& url, const QString& failure) {
    switch (load) {
        case BrowserViewHooks::Load::started:
            debug(QStringLiteral("网页开始加载"));
            break;
        case BrowserViewHooks::Load::failed:
            // A failed load writes two lines, the reason and then the same end line as any other
            // load.
            error(QStringLiteral("网页失败 ") + url.toString() + QStringLiteral(" error: ") + failure);
            debug(QStringLiteral("网页加载结束"));
            break;
        case BrowserViewHooks::Load::ended:
            debug(QStringLiteral("网页加载结束"));
            break;
    }
}

void leavePage() {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

}  // namespace

WebViewPage::WebViewPage(Params params, EnvironmentFactory createEnvironment, BrowserSource browserSource,
                         QWidget* parent)
    : BasePageState(parent), params_(std::move(params)) {
    // Decided once, so the layout that is built and the branch that loads cannot disagree.
    const bool web = hasWebAddress();
    if (web)
        buildWebPage();
    else
        buildErrorPage();
    initState();
    debug(QStringLiteral("request webview url: ") + params_.originUrl);
    // The coroutine runs inside this constructor until it first suspends, and without an
    // environment factory it runs to its end. Nothing is shown even then, because showWhenReady
    // also waits for the first paint; webViewShown thus comes after the caller could connect to
    // it.
    if (web)
        loadWithCookies(QPointer<WebViewPage>(this), std::move(createEnvironment), std::move(browserSource));
    else
        environmentReady_ = true;  // nothing to open: the browser is not loaded for it
}

WebViewPage::~WebViewPage() {
    // the web view goes before the profile its environment holds
    delete view_.data();
    // Not awaited: the shared pointer passed by value keeps the environment alive until its
    // dispose has finished.
    releaseEnvironment(environment_);
    dispose();
}

WebViewPage::EnvironmentFactory WebViewPage::defaultEnvironmentFactory() {
#ifdef Q_OS_WIN
    return [](WebBrowser& browser) -> QCoro::Task<std::shared_ptr<WebViewEnvironment>> {
        co_return createProfileEnvironment(
            browser, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                         QStringLiteral("/webview2"));
    };
#else
    // An empty factory means no environment, and the page then uses the browser's default profile.
    return {};
#endif
}

WebViewPage::BrowserSource WebViewPage::defaultBrowserSource() {
    return [] { return loadBrowserPlugin(browserPluginFile()); };
}

bool isWebAddress(const QUrl& url) {
    // QUrl keeps the scheme in lower case: "HTTP://" is as good as "http://"
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool WebViewPage::hasWebAddress() const {
    // Spaces around the address are dropped first; strict parsing then rejects characters a URL
    // may not contain instead of repairing them.
    return isWebAddress(QUrl(params_.originUrl.trimmed(), QUrl::StrictMode));
}

// Null until showWebView has run, and for good on an error page.
QWidget* WebViewPage::webView() const {
    return view_.data();
}

void WebViewPage::buildErrorPage() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* backButton = new QToolButton;
    backButton->setArrowType(Qt::LeftArrow);
    backButton->setAccessibleName(QStringLiteral("Back"));
    backButton->setAutoRaise(true);
    backButton->setStyleSheet(QStringLiteral("color: white;"));
    connect(backButton, &QToolButton::clicked, this, &WebViewPage::back);
    appBar_ = new core_module::PavuAppBar({.leading = backButton});
    layout->addWidget(appBar_);
    auto* message = new QLabel(QStringLiteral("error http url: ") + params_.originUrl);
    message->setObjectName(QStringLiteral("errorText"));
    message->setAlignment(Qt::AlignCenter);
    layout->addWidget(message, 1);
}

void WebViewPage::buildWebPage() {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto* layout = core_module::columnLayout(this, {}, 0);
    if (params_.showAppBar) {
        appBar_ = new core_module::PavuAppBar({.title = params_.title, .backgroundColor = Qt::white});
        layout->addWidget(appBar_);
    }
    // Left empty here. Either showWebView or showBrowserMissing later gives it its layout; a
    // widget takes just one, so they must not both run.
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("webViewBody"));
    layout->addWidget(body_, 1);
}

// Works through `page` instead of `this`, because the widget can be destroyed while the coroutine
// is suspended. Up to the first co_await the page surely exists; after it `page` has to be tested
// before use.
QCoro::Task<> WebViewPage::loadWithCookies(QPointer<WebViewPage> page, EnvironmentFactory createEnvironment,
                                           BrowserSource browserSource) {
    const LoadedBrowser loaded =
        browserSource ? browserSource() : LoadedBrowser{.error = QStringLiteral("none")};
    if (!loaded.browser) {
        error(QStringLiteral("webview 浏览器插件加载失败: ") + loaded.error + QStringLiteral("\n"));
        // Ready although the browser is missing: browser_ stays null, and showWhenReady then puts
        // the message into the body.
        page->environmentReady_ = true;
        page->showWhenReady();
        co_return;
    }
    WebBrowser& browser = *loaded.browser;
    page->browser_ = &browser;
    std::shared_ptr<WebViewEnvironment> environment;
    if (createEnvironment) {
        try {
            environment = co_await createEnvironment(browser);
        } catch (...) {
            // Not fatal: `environment` stays null and the page goes on with the default profile.
            error(QStringLiteral("webview 创建 Windows WebView2 环境失败: ") +
                  webViewFailureText(std::current_exception()) + QStringLiteral("\n"));
        }
        // The page's destructor ran before it was given this environment, so nobody else would
        // release it.
        if (!page) {
            releaseEnvironment(environment);
            co_return;
        }
        page->environment_ = environment;
    }
    if (!page) co_return;
    try {
        setPageCookies(browser, profileOf(browser, environment), QUrl(page->params_.originUrl.trimmed()));
        const QString agent = composeUserAgent(defaultUserAgentOf(browser, environment));
        page->userAgent_ = agent;
        debug(QStringLiteral("userAgent ") + agent);
    } catch (...) {
        // The page still opens after a failure here; if userAgent_ is still empty, showWebView
        // sets the engine's own.
        error(QStringLiteral("webview 初始化 cookie / userAgent 失败: ") +
              webViewFailureText(std::current_exception()) + QStringLiteral("\n"));
    }
    page->environmentReady_ = true;
    page->showWhenReady();
}

void WebViewPage::paintEvent(QPaintEvent* event) {
    BasePageState::paintEvent(event);
    if (firstFrameDone_) return;
    firstFrameDone_ = true;
    // widgets are not added while a paint is going on
    QTimer::singleShot(0, this, &WebViewPage::showWhenReady);
}

void WebViewPage::showWhenReady() {
    // The two conditions can come true in either order, and the later caller passes. If the
    // environment is ready before the first paint, the coroutine's call does nothing and the
    // timer's call creates the view. show_ keeps further calls from building it twice.
    if (firstFrameDone_ && environmentReady_ && !show_) {
        show_ = true;
        // The error page has no body_, so it just emits the signal.
        if (body_ && browser_)
            showWebView();
        else if (body_)
            showBrowserMissing();
        Q_EMIT webViewShown();
    }
}

void WebViewPage::showWebView() {
    auto* grid = new QGridLayout(body_);
    grid->setContentsMargins(0, 0, 0, 0);
    QObject* profile = profileOf(*browser_, environment_);
    // the user agent belongs to the profile, which an earlier page may have changed: a page
    // without one of its own sends the engine's again
    browser_->setHttpUserAgent(profile,
                               userAgent_.isEmpty() ? browser_->engineDefaultUserAgent() : userAgent_);
    // The hook is stored with the view; the guarded pointer makes a report that arrives after the
    // page is gone do nothing.
    QPointer<WebViewPage> self(this);
    view_ = browser_->createView(profile, {.acceptNavigation = &acceptNavigation,
                                           .progress =
                                               [self](int percent) {
                                                   if (self) self->onProgress(percent);
                                               },
                                           .loading = &logLoading});
    grid->addWidget(view_, 0, 0);

    progressBar_ = new QProgressBar;
    progressBar_->setRange(0, kProgressSteps);
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(2);
    progressBar_->setAccessibleName(QStringLiteral("Loading"));
    progressBar_->setStyleSheet(QStringLiteral("QProgressBar { background: transparent; border: none; }"));
    progressBar_->setValue(static_cast<int>(progress_ * kProgressSteps));
    // Shares cell (0, 0) with the web view and is added after it, so it lies over the view's top
    // edge as a strip 2 pixels high and takes no room from it.
    grid->addWidget(progressBar_, 0, 0, Qt::AlignTop);

    // Comes last, so that the hooks, the user agent and the bar are in place when the first load
    // reports.
    browser_->open(view_, QUrl(params_.originUrl.trimmed()));
}

void WebViewPage::showBrowserMissing() {
    auto* layout = new QVBoxLayout(body_);
    auto* message = new QLabel(core_module::S::of(this).web_view_missing());
    message->setObjectName(QStringLiteral("errorText"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    layout->addWidget(message);
}

void WebViewPage::onProgress(int percent) {
    debug(QStringLiteral("网页当前进度 ") + QString::number(percent));
    const double value = percent / 100.0;
    // The bar does not move back during a load: after 60, a report of 30 is dropped because 0.3 is
    // below 0.6.
    if (value < progress_) return;
    setProgress(value);
    // The full bar stays for 300 ms and then returns to 0, from where the next load can climb
    // again. The timer is bound to the page and does not fire after its destruction.
    if (value >= 1) QTimer::singleShot(300, this, [this] { setProgress(0); });
}

void WebViewPage::setProgress(double value) {
    progress_ = value;
    // Just the bar is capped at 1; progress_ and the signal carry the value as given. Before
    // showWebView there is no bar, and the stored value is applied when it is created.
    if (progressBar_) progressBar_->setValue(static_cast<int>(std::min(value, 1.0) * kProgressSteps));
    Q_EMIT progressChanged(value);
}

void WebViewPage::back() {
    // Steps back in the browser's history first and leaves the page when there is none. On the
    // error page view_ is null, so its button leaves at once; a view exists only where browser_ is
    // set.
    if (view_ && browser_->canGoBack(view_))
        browser_->goBack(view_);
    else
        leavePage();
}

}  // namespace webview_module
