#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <memory>
#include <stdexcept>

class QObject;

namespace webview_module {

class WebBrowser;

// The in-app web view's own environment (its user-data folder and browser process). Only the
// Windows web view has one; elsewhere a page holds none.
class WebViewEnvironment {
public:
    virtual ~WebViewEnvironment() = default;
    // Gives the environment back; may fail by throwing.
    virtual QCoro::Task<void> dispose() = 0;
    // The browser profile the page's web view uses; null: the engine's default profile.
    virtual QObject* profile() const { return nullptr; }
    // The user agent the browser sends when nobody sets one; empty when it reports none. Throws
    // MissingPluginException when the platform cannot answer.
    virtual QString defaultUserAgent(WebBrowser& browser) const;
};

// The platform has no implementation for a question asked of the web view.
class MissingPluginException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Run first by a web-view page's dispose step, which does not wait for it. Completes with nothing
// and never fails: a failed dispose is written to the log once. The caller keeps its pointer.
QCoro::Task<void> releaseEnvironment(std::shared_ptr<WebViewEnvironment> environment);

// What a failure of the web view's set-up says in its log line; "unknown error" for what is no
// std::exception.
QString webViewFailureText(const std::exception_ptr& failure);

// An environment whose browser profile keeps its data in `userDataFolder`. Disposing it lets the
// profile go once no web view uses it any more.
std::shared_ptr<WebViewEnvironment> createProfileEnvironment(WebBrowser& browser,
                                                             const QString& userDataFolder);

}  // namespace webview_module
