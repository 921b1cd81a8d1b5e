/*
 * Turns the plain handles of the browser interface back into QtWebEngine objects and forwards the
 * calls to them. Handles are cast at each use: one that is no engine profile stands for the
 * default profile, and one that is no engine view is ignored. createView binds a page to its
 * profile and wires the caller's hooks to it, so whatever happens during a load reaches the caller
 * through them.
 */
#include "webview_module/plugin/webengine_browser.h"

#include <QFileInfo>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace webview_module {

namespace {

QWebEngineProfile* engineProfile(QObject* profile) {
    auto* engine = qobject_cast<QWebEngineProfile*>(profile);
    // A null handle ends here too, so a cookie or user agent set through it changes the default
    // profile that other views may share.
    return engine ? engine : QWebEngineProfile::defaultProfile();
}

QWebEngineView* engineView(QWidget* view) {
    return qobject_cast<QWebEngineView*>(view);
}

BrowserViewHooks::Load loadOf(QWebEngineLoadingInfo::LoadStatus status) {
    switch (status) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            return BrowserViewHooks::Load::started;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            return BrowserViewHooks::Load::failed;
        // Covers both a load that succeeded and one that was stopped.
        default:
            return BrowserViewHooks::Load::ended;
    }
}

// Asks the page before every navigation.
class HookedWebPage : public QWebEnginePage {
public:
    HookedWebPage(QWebEngineProfile* profile, std::function<bool(const QUrl&)> accept, QObject* parent)
        : QWebEnginePage(profile, parent), accept_(std::move(accept)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        // An empty hook lets every navigation pass; false makes the engine drop the request.
        return !accept_ || accept_(url);
    }

private:
    std::function<bool(const QUrl&)> accept_;
};

}  // namespace

QString WebEngineBrowser::engineDefaultUserAgent() {
    // every profile starts from the same engine text; the default profile's is read at first use
    static const QString agent = QWebEngineProfile::defaultProfile()->httpUserAgent();
    return agent;
}

QObject* WebEngineBrowser::defaultProfile() {
    return QWebEngineProfile::defaultProfile();
}

QObject* WebEngineBrowser::createProfile(const QString& storageFolder) {
    if (storageFolder.isEmpty()) return new QWebEngineProfile;  // off the record
    // a named profile is disk-based; its name is only a label inside the folder
    auto* profile = new QWebEngineProfile(QFileInfo(storageFolder).fileName());
    // For "/data/webview2" the profile is named "webview2", its site data goes into that folder
    // and its cache into "/data/webview2/cache".
    profile->setPersistentStoragePath(storageFolder);
    profile->setCachePath(storageFolder + QStringLiteral("/cache"));
    return profile;
}

void WebEngineBrowser::setCookie(QObject* profile, const QNetworkCookie& cookie, const QUrl& origin) {
    engineProfile(profile)->cookieStore()->setCookie(cookie, origin);
}

void WebEngineBrowser::deleteCookie(QObject* profile, const QNetworkCookie& cookie, const QUrl& origin) {
    engineProfile(profile)->cookieStore()->deleteCookie(cookie, origin);
}

void WebEngineBrowser::setHttpUserAgent(QObject* profile, const QString& agent) {
    engineProfile(profile)->setHttpUserAgent(agent);
}

QWidget* WebEngineBrowser::createView(QObject* profile, BrowserViewHooks hooks) {
    auto* view = new QWebEngineView;
    // The page is a child of the view and is deleted with it. Deleting the view before the profile
    // therefore also keeps the page from outliving the profile it uses.
    auto* page = new HookedWebPage(engineProfile(profile), std::move(hooks.acceptNavigation), view);
    view->setPage(page);
    // Hooks are connected only when set, as calling an empty std::function throws. The view is the
    // context object, so the connections end with it.
    if (hooks.progress) connect(page, &QWebEnginePage::loadProgress, view, hooks.progress);
    if (hooks.loading)
        connect(page, &QWebEnginePage::loadingChanged, view,
                [loading = std::move(hooks.loading)](const QWebEngineLoadingInfo& info) {
                    loading(loadOf(info.status()), info.url(), info.errorString());
                });
    return view;
}

void WebEngineBrowser::open(QWidget* view, const QUrl& address) {
    if (auto* engine = engineView(view)) engine->setUrl(address);
}

bool WebEngineBrowser::canGoBack(QWidget* view) {
    auto* engine = engineView(view);
    return engine && engine->history()->canGoBack();
}

void WebEngineBrowser::goBack(QWidget* view) {
    if (auto* engine = engineView(view)) engine->back();
}

}  // namespace webview_module
