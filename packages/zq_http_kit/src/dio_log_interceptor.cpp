#include "zq_http_kit/src/dio_log_interceptor.h"

#include "zq_http_kit/src/secret_mask.h"

#include "zq_json_kit/src/json_depth.h"
#include "zq_logger_kit/src/app_logger.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace zq_http_kit {

namespace {

const char* kTag = "[ZqHttp]";

// Answers may be built in code and hold bytes that are not UTF-8: they are shown as U+FFFD.
std::string dataText(const Json& data) {
    return data.is_string() ? data.get<std::string>() : zq_json_kit::compactJsonText(data);
}

// Answers carry the session's bearer token under these names, whatever the endpoint.
const std::vector<std::string>& dioLogAnswerSecrets() {
    static const std::vector<std::string> keys{"access_token", "token", "password"};
    return keys;
}

std::string dioLogBodyText(const RequestOptions& options) {
    const auto* json = std::get_if<Json>(&options.data);
    if (!json) return options.bodyText();
    return dataText(DioLogInterceptor::masked(*json, options.secretBodyKeys));
}

// A path may carry its own query.
std::string dioLogAddress(const RequestOptions& options) {
    return maskedAddressSecrets(options.baseUrl + options.path);
}

// The session's credential and the deployment's internal-call secret.
bool dioLogHeaderIsSecret(const std::string& name) {
    return equalsIgnoringCase(name, "authorization") || equalsIgnoringCase(name, "x-internal-call");
}

// Query parameters holding a key of the deployment (the geo service's application key).
const std::vector<std::string>& dioLogQuerySecrets() {
    static const std::vector<std::string> keys{"appKey"};
    return keys;
}

// Letters only, so the address encoding leaves it as it is.
const char* kDioLogQueryPlaceholder = "PavuMaskedQueryValue";

void dioLogReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string DioLogInterceptor::maskedQuery(std::string text, const RequestOptions& options) {
    if (!options.queryParameters.is_object()) return text;
    Json shownQuery = options.queryParameters;
    bool secret = false;
    for (const auto& key : dioLogQuerySecrets()) {
        const auto found = shownQuery.find(key);
        if (found == shownQuery.end() || found->is_null()) continue;
        *found = kDioLogQueryPlaceholder;
        secret = true;
    }
    if (!secret) return maskedAddressSecrets(std::move(text));
    RequestOptions shown;
    shown.baseUrl = options.baseUrl;
    shown.path = options.path;
    shown.queryParameters = std::move(shownQuery);
    std::string masked = shown.uri();
    dioLogReplaceAll(masked, kDioLogQueryPlaceholder, kAuthorizationMask);
    dioLogReplaceAll(text, options.uri(), masked);
    return maskedAddressSecrets(std::move(text));
}

// Beside the named keys, every credential or contact member (isPrivateMember) and every text shaped
// like an e-mail address. Built level by level with a stack of its own: a body made in code may nest deeper
// than the call stack holds. Each level is finished before its parent grows, so the slots stay put.
Json DioLogInterceptor::masked(const Json& value, const std::vector<std::string>& keys) {
    if (!value.is_structured()) return value;
    struct Level {
        const Json* from;
        Json* to;
        Json::const_iterator next;
    };
    Json out = value.is_array() ? Json::array() : Json::object();
    std::vector<Level> open{{&value, &out, value.cbegin()}};
    while (!open.empty()) {
        auto& level = open.back();
        if (level.next == level.from->cend()) {
            open.pop_back();
            continue;
        }
        const auto item = level.next++;
        Json* slot = nullptr;
        if (level.from->is_array()) {
            level.to->push_back(nullptr);
            slot = &level.to->back();
        } else {
            const bool secret = std::find(keys.begin(), keys.end(), item.key()) != keys.end() ||
                                isPrivateMember(item.key(), *item);
            slot = &(*level.to)[item.key()];
            if (secret && !item->is_null()) {
                *slot = kAuthorizationMask;
                continue;
            }
        }
        if (item->is_structured()) {
            *slot = item->is_array() ? Json::array() : Json::object();
            open.push_back({&*item, slot, item->cbegin()});  // `level` is not used after this
        } else if (item->is_string() && looksLikeEmail(item->get_ref<const std::string&>())) {
            *slot = kAuthorizationMask;
        } else {
            *slot = *item;
        }
    }
    return out;
}

DioLogInterceptor::DioLogInterceptor(std::shared_ptr<zq_logger_kit::AppLogger> logger)
    : logger_(std::move(logger)) {}

std::string DioLogInterceptor::requestMessage(const RequestOptions& options) {
    std::string text = "| " + std::string(kTag) + " 发起请求 " + options.method + " => Path " +
                       dioLogAddress(options) + "\n";
    text += "| 请求参数: " + dioLogBodyText(options) + "\n";
    text += "| 请求头:\n";
    for (const auto& [name, value] : options.headers)
        text += "|\t" + name + ": " + (dioLogHeaderIsSecret(name) ? kAuthorizationMask : value) + " \n";
    return text;
}

std::string DioLogInterceptor::responseMessage(const HttpResponse& response) {
    const RequestOptions& request = response.requestOptions;
    std::string text = "| " + std::string(kTag) + " 收到响应 " + request.method +
                       " => PATH:" + dioLogAddress(request) + "\n";
    // A big answer is masked and written out on the window's thread: its size stands in for it.
    const std::string shown = response.bodyBytes > kLoggedBodyBytes
                                  ? "(" + std::to_string(response.bodyBytes) + " bytes, not shown)"
                              : response.data.is_string()
                                  ? maskedFreeText(response.data.get<std::string>())
                                  : dataText(masked(response.data, dioLogAnswerSecrets()));
    text += "| 响应数据 [code " + (response.statusCode ? std::to_string(*response.statusCode) : "null") +
            "]: " + shown + "\n";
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
           error.requestOptions.method + " PATH: " + maskedAddressSecrets(error.requestOptions.path);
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
        logger_->recordError(
            {QString::fromStdString(maskedQuery(error.toString(), error.requestOptions)), "HttpError"},
            QString::fromStdString(maskedQuery(error.stackTrace, error.requestOptions)),
            QString::fromStdString(errorMessage(error)));
    }
    co_return error;
}

}  // namespace zq_http_kit
