#include "webview_module/src/web_view_environment.h"

#include "core_base/src/base/app_log.h"
#include "webview_module/src/browser/web_browser.h"
#include "zq_storage_kit/src/private_files.h"

#include <QPointer>

#include <exception>

namespace webview_module {

QString webViewFailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

namespace {

class ProfileEnvironment : public WebViewEnvironment {
public:
    ProfileEnvironment(WebBrowser& browser, const QString& userDataFolder) {
        // cookies and site storage of signed-in pages: the user's alone
        zq_storage_kit::makePrivateFolder(std::filesystem::path(userDataFolder.toStdString()));
        profile_ = browser.createProfile(userDataFolder);
    }
    ~ProfileEnvironment() override {
        if (profile_) profile_->deleteLater();
    }
    QCoro::Task<void> dispose() override {
        // later: the page's web view is destroyed in the same turn of the event loop
        if (profile_) profile_->deleteLater();
        profile_ = nullptr;
        co_return;
    }
    QObject* profile() const override { return profile_; }

private:
    QPointer<QObject> profile_;
};
}  // namespace

QString WebViewEnvironment::defaultUserAgent(WebBrowser& browser) const {
    return browser.engineDefaultUserAgent();
}

QCoro::Task<void> releaseEnvironment(std::shared_ptr<WebViewEnvironment> environment) {
    if (!environment) co_return;
    std::exception_ptr failure;
    try {
        co_await environment->dispose();
    } catch (...) {
        failure = std::current_exception();
    }
    // No stack trace exists in C++, so the line ends after the break where one would stand.
    if (failure)
        core_module::app_log::error(QStringLiteral("webview 释放 Windows WebView2 环境失败: ") +
                                    webViewFailureText(failure) + QStringLiteral("\n"));
}

std::shared_ptr<WebViewEnvironment> createProfileEnvironment(WebBrowser& browser,
                                                             const QString& userDataFolder) {
    return std::make_shared<ProfileEnvironment>(browser, userDataFolder);
}

}  // namespace webview_module
