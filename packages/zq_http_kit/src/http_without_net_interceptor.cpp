#include "zq_http_kit/src/http_without_net_interceptor.h"

#include "zq_http_kit/src/connectivity_client.h"

namespace zq_http_kit {

HttpWithoutNetInterceptor::HttpWithoutNetInterceptor(std::shared_ptr<ConnectivityClient> connectivity)
    : connectivity_(std::move(connectivity)) {}

QCoro::Task<RequestOutcome> HttpWithoutNetInterceptor::onRequest(RequestOptions options) {
    // Hold the client in the frame: the interceptor may be replaced while we wait.
    auto connectivity = connectivity_;
    const auto kinds = co_await connectivity->checkConnectivity();
    // Judged by the first kind only, as the platform lists the most important first.
    if (!kinds.empty() && kinds.front() == ConnectivityResult::none) {
        HttpError error;
        error.type = HttpErrorType::connectionError;
        error.message = "No network connection";
        error.requestOptions = options;
        error.stackTrace = "#0 HttpWithoutNetInterceptor.onRequest " + options.method + " " + options.uri();
        co_return error;
    }
    co_return options;
}

DorvantisInterceptor::DorvantisInterceptor(std::string authority) : authority_(std::move(authority)) {}

QCoro::Task<RequestOutcome> DorvantisInterceptor::onRequest(RequestOptions options) {
    // A multipart form keeps its own type: relabelled as JSON it would lose its boundary
    // and the gateway could not read it.
    options.headers.set("authority", authority_);
    co_return options;
}

}  // namespace zq_http_kit
