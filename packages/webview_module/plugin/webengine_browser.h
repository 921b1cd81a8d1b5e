#pragma once

#include "webview_module/src/browser/web_browser.h"

#include <QObject>

namespace webview_module {

// The web view's browser on QtWebEngine, the plug-in's root object. Profiles are QWebEngineProfile
// objects and views QWebEngineView widgets.
class WebEngineBrowser : public QObject, public WebBrowser {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.sorbane.pavupos.WebBrowser/1")
    Q_INTERFACES(webview_module::WebBrowser)
public:
    QString engineDefaultUserAgent() override;
    QObject* defaultProfile() override;
    QObject* createProfile(const QString& storageFolder) override;
    void setCookie(QObject* profile, const QNetworkCookie& cookie, const QUrl& origin) override;
    void deleteCookie(QObject* profile, const QNetworkCookie& cookie, const QUrl& origin) override;
    void setHttpUserAgent(QObject* profile, const QString& agent) override;
    QWidget* createView(QObject* profile, BrowserViewHooks hooks) override;
    void open(QWidget* view, const QUrl& address) override;
    bool canGoBack(QWidget* view) override;
    void goBack(QWidget* view) override;
};

}  // namespace webview_module
