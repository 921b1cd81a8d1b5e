#include "zq_http_kit/src/dio_log_interceptor.h"

#include "zq_logger_kit/src/app_logger.h"

namespace zq_http_kit {

namespace {

const char* kTag = "[ZqHttp]";

// Answers may be built in code and hold bytes that are not UTF-8: they are shown as U+FFFD.
std::string dataText(const Json& data) {
    return data.is_string() ? data.get<std::string>() : data.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

DioLogInterceptor::DioLogInterceptor(std::shared_ptr<zq_logger_kit::AppLogger> logger) : logger_(std::move(logger)) {}

std::string DioLogInterceptor::requestMessage(const RequestOptions& options) {
    std::string text = "| " + std::string(kTag) + " 发起请求 " + options.method + " => Path " + options.baseUrl + options.path + "\n";
    text += "| 请求参数: " + options.bodyText() + "\n";
    text += "| 请求头:\n";
    for (const auto& [name, value] : options.headers)
        text += "|\t" + name + ": " + (equalsIgnoringCase(name, "authorization") ? kAuthorizationMask : value) + " \n";
    return text;
}

std::string DioLogInterceptor::responseMessage(const HttpResponse& response) {
    const RequestOptions& request = response.requestOptions;
    std::string text = "| " + std::string(kTag) + " 收到响应 " + request.method + " => PATH:" + request.baseUrl + request.path + "\n";
    text += "| 响应数据 [code " + (response.statusCode ? std::to_string(*response.statusCode) : "null") +
            "]: " + dataText(response.data) + "\n";
    return text;
}

std::string DioLogInterceptor::errorMessage(const HttpError& error) {
    std::string status = "null";
    std::string statusText = "null";
    if (error.response) {
        if (error.response->statusCode) status = std::to_string(*error.response->statusCode);
        if (error.response->statusMessage) statusText = *error.response->statusMessage;
    }
    return "| " + std::string(kTag) + " 错误数据: " + status + ": " + statusText + "\n" + "| " +
           error.requestOptions.method + " PATH: " + error.requestOptions.path;
}

QCoro::Task<RequestOutcome> DioLogInterceptor::onRequest(RequestOptions options) {
    if (logger_) logger_->debug(QString::fromStdString(requestMessage(options)));
    co_return options;
}

QCoro::Task<ResponseOutcome> DioLogInterceptor::onResponse(HttpResponse response) {
    if (logger_) logger_->debug(QString::fromStdString(responseMessage(response)));
    co_return response;
}

QCoro::Task<HttpError> DioLogInterceptor::onError(HttpError error) {
    if (logger_) {
        logger_->recordError({QString::fromStdString(error.toString()), "HttpError"},
                             QString::fromStdString(error.stackTrace), QString::fromStdString(errorMessage(error)));
    }
    co_return error;
}

}  // namespace zq_http_kit
