#pragma once

#include <QNetworkCookie>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace webview_module {

// How a browser view tells its page what happens in it.
struct BrowserViewHooks {
    enum class Load { started, failed, ended };
    // false: the navigation to the address is refused
    std::function<bool(const QUrl& address)> acceptNavigation;
    // 0 to 100
    std::function<void(int percent)> progress;
    // `error` is the engine's reason of a failed load, empty otherwise
    std::function<void(Load load, const QUrl& address, const QString& error)> loading;
};

// The browser engine behind the web pages, served by a plug-in loaded at the first web page so
// that the program starts without the engine's libraries. Profiles and views are the engine's own
// Qt objects, handed out as plain handles: only the plug-in knows their classes.
class WebBrowser {
public:
    virtual ~WebBrowser() = default;

    // The user agent the engine sends when nobody sets one.
    virtual QString engineDefaultUserAgent() = 0;
    // The engine's shared profile; the browser keeps it.
    virtual QObject* defaultProfile() = 0;
    // A profile keeping its cookies, cache and site storage in `storageFolder` (in memory only when
    // empty). The caller owns it and lets it go once no view uses it.
    virtual QObject* createProfile(const QString& storageFolder) = 0;
    virtual void setCookie(QObject* profile, const QNetworkCookie& cookie, const QUrl& origin) = 0;
    virtual void deleteCookie(QObject* profile, const QNetworkCookie& cookie, const QUrl& origin) = 0;
    virtual void setHttpUserAgent(QObject* profile, const QString& agent) = 0;

    // A view over `profile`; the caller owns the widget and deletes it before the profile.
    virtual QWidget* createView(QObject* profile, BrowserViewHooks hooks) = 0;
    virtual void open(QWidget* view, const QUrl& address) = 0;
    virtual bool canGoBack(QWidget* view) = 0;
    virtual void goBack(QWidget* view) = 0;
};

}  // namespace webview_module

// The plug-in's root object answers to this name; a new version of the interface takes a new one.
#define PAVU_WEB_BROWSER_IID "com.sorbane.pavupos.WebBrowser/1"
Q_DECLARE_INTERFACE(webview_module::WebBrowser, PAVU_WEB_BROWSER_IID)
