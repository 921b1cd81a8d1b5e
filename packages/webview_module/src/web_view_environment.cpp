#include "webview_module/src/web_view_environment.h"

#include "core_module/src/base/app_log.h"

#include <exception>

namespace webview_module {

namespace {
QString failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
}  // namespace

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
        core_module::app_log::error(QStringLiteral("webview 释放 Windows WebView2 环境失败: ") + failureText(failure) +
                                    QStringLiteral("\n"));
}

}  // namespace webview_module
