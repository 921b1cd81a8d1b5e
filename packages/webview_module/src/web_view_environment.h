#pragma once

#include <QCoro/QCoroTask>

#include <memory>

namespace webview_module {

// The in-app web view's own environment (its user-data folder and browser process). Only the
// Windows web view has one; elsewhere a page holds none.
class WebViewEnvironment {
public:
    virtual ~WebViewEnvironment() = default;
    // Gives the environment back; may fail by throwing.
    virtual QCoro::Task<void> dispose() = 0;
};

// Run first by a web-view page's dispose step, which does not wait for it. Completes with nothing
// and never fails: a failed dispose is written to the log once. The caller keeps its pointer.
QCoro::Task<void> releaseEnvironment(std::shared_ptr<WebViewEnvironment> environment);

}  // namespace webview_module
