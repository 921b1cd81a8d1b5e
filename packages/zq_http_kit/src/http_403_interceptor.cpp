#include "zq_http_kit/src/http_403_interceptor.h"

namespace zq_http_kit {

Http403Interceptor::Http403Interceptor(std::function<void()> reaction) : reaction_(std::move(reaction)) {}

bool Http403Interceptor::isRefused(const HttpResponse& response) {
    if (!response.isSuccessful() || response.requestOptions.responseType == ResponseType::stream)
        return response.statusCode == 403;
    // Only an envelope can carry the code: a list, a text or a number is no refusal.
    if (!response.data.is_object()) return false;
    auto code = response.data.find("code");
    return code != response.data.end() && code->is_string() && code->get<std::string>() == "403";
}

QCoro::Task<ResponseOutcome> Http403Interceptor::onResponse(HttpResponse response) {
    if (!isRefused(response)) co_return response;
    if (reaction_) reaction_();
    HttpError error;
    error.type = HttpErrorType::badResponse;
    error.message =
        "This exception was thrown because the response has a status code of 403 and "
        "RequestOptions.validateStatus was configured to throw for this status code.";
    error.requestOptions = response.requestOptions;
    error.stackTrace = "#0 Http403Interceptor.onResponse " + response.requestOptions.method + " " +
                       response.requestOptions.uri();
    error.response = std::move(response);
    co_return error;
}

QCoro::Task<HttpError> Http403Interceptor::onError(HttpError error) {
    if (error.response && error.response->statusCode == 403 && reaction_) reaction_();
    co_return error;
}

}  // namespace zq_http_kit
