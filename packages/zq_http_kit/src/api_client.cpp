#include "zq_http_kit/src/api_client.h"

#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/http_client.h"
#include "zq_http_kit/src/request_builder.h"

namespace zq_http_kit {

ApiClient::ApiClient(std::string baseUrl, std::vector<std::shared_ptr<Interceptor>> interceptors,
                     HeaderMap headers)
    : baseUrl_(std::move(baseUrl)),
      interceptors_(std::move(interceptors)),
      headers_(std::move(headers)),
      self_(std::make_shared<ApiClient*>(this)) {
    // The default headers reach a request only through the copy its builder takes, so a change
    // reaches every request built afterwards and none built before; a copy in the HTTP client's
    // options would put a removed header back under every later request.
    httpClient_ = std::make_shared<HttpClient>(
        BaseOptions{baseUrl_, connectTimeout_, sendTimeout_, receiveTimeout_, {}});
    httpClient_->interceptors() = interceptors_;
}

ApiClient::~ApiClient() = default;

void ApiClient::setHeader(const std::string& key, std::string value) {
    headers_.set(key, std::move(value));
}

void ApiClient::removeHeader(const std::string& key) {
    headers_.remove(key);
}

void ApiClient::setProxy(std::optional<std::string> address) {
    auto rebuilt = std::make_shared<HttpClient>(httpClient_->options(), std::move(address));
    rebuilt->interceptors() = httpClient_->interceptors();
    httpClient_ = std::move(rebuilt);
}

void ApiClient::doOnError(APIError&) {}

RequestBuilderBase ApiClient::newBuilder(std::string path, HttpMethod method) {
    RequestBuilderBase builder;
    builder.client = httpClient_;
    builder.path = std::move(path);
    builder.method = method;
    builder.onError = [self = std::weak_ptr<ApiClient*>(self_)](APIError& error) {
        if (auto client = self.lock()) (*client)->doOnError(error);
    };
    for (const auto& [name, value] : headers_) builder.requestHeaders.set(name, value);
    return builder;
}

}  // namespace zq_http_kit
