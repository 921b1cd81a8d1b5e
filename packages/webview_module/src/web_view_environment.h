#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

class QWebEngineProfile;

namespace webview_module {

// The in-app web view's own environment (its user-data folder and browser process). Only the
// Windows web view has one; elsewhere a page holds none.
class WebViewEnvironment {
public:
    virtual ~WebViewEnvironment() = default;
    // Gives the environment back; may fail by throwing.
    virtual QCoro::Task<void> dispose() = 0;
    // The browser profile the page's web view uses; null: the engine's default profile.
    virtual QWebEngineProfile* profile() const { return nullptr; }
};

// Run first by a web-view page's dispose step, which does not wait for it. Completes with nothing
// and never fails: a failed dispose is written to the log once. The caller keeps its pointer.
QCoro::Task<void> releaseEnvironment(std::shared_ptr<WebViewEnvironment> environment);

// An environment whose browser profile keeps its data in `userDataFolder`. Disposing it lets the
// profile go once no web view uses it any more.
std::shared_ptr<WebViewEnvironment> createProfileEnvironment(const QString& userDataFolder);

}  // namespace webview_module
