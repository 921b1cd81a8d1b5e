#pragma once

#include "zq_http_kit/src/http_types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zq_http_kit {

class HttpClient;
class Interceptor;
class RequestBuilderBase;
struct APIError;
enum class HttpMethod;
template <class T>
class RequestBuilder;

// An API's HTTP client: base URL, the three 15-second time-outs, the live default
// headers and the interceptors; hands out one RequestBuilder per request. The typed
// get/post/del are defined in request_builder.h.
class ApiClient {
public:
    ApiClient(std::string baseUrl, std::vector<std::shared_ptr<Interceptor>> interceptors,
              HeaderMap headers = {});
    virtual ~ApiClient();
    ApiClient(const ApiClient&) = delete;
    ApiClient& operator=(const ApiClient&) = delete;

    template <class T>
    RequestBuilder<T> get(std::string path);
    template <class T>
    RequestBuilder<T> post(std::string path);
    template <class T>
    RequestBuilder<T> del(std::string path);

    void setHeader(const std::string& key, std::string value);
    void removeHeader(const std::string& key);
    // Rebuilds the HTTP client with the same options and interceptors, routed through
    // the HTTP proxy "host:port", or direct when none is given. Running requests finish
    // on the old client.
    void setProxy(std::optional<std::string> address);

    // Called with every failure of every request this client built, before the caller
    // sees it; may replace the message.
    virtual void doOnError(APIError& error);

    const std::string& baseUrl() const { return baseUrl_; }
    Duration connectTimeout() const { return connectTimeout_; }
    Duration sendTimeout() const { return sendTimeout_; }
    Duration receiveTimeout() const { return receiveTimeout_; }
    const HeaderMap& headers() const { return headers_; }
    const std::vector<std::shared_ptr<Interceptor>>& interceptors() const { return interceptors_; }
    const std::shared_ptr<HttpClient>& httpClient() const { return httpClient_; }

protected:
    RequestBuilderBase newBuilder(std::string path, HttpMethod method);

private:
    std::string baseUrl_;
    Duration connectTimeout_{15000};
    Duration sendTimeout_{15000};
    Duration receiveTimeout_{15000};
    std::vector<std::shared_ptr<Interceptor>> interceptors_;
    HeaderMap headers_;
    std::shared_ptr<HttpClient> httpClient_;
    // Builders reach the hook through this; it dies with the client, so a request that
    // outlives its client skips the hook instead of calling into freed memory.
    std::shared_ptr<ApiClient*> self_;
};

}  // namespace zq_http_kit
