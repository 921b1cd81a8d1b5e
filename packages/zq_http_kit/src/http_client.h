#pragma once

#include "zq_http_kit/src/http_types.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QNetworkAccessManager;

namespace zq_http_kit {

class Interceptor;

// The largest body a whole answer may have; a larger one is refused as it arrives (a stream has no
// limit: it is read as it comes).
inline constexpr long long kMaxAnswerBytes = 64LL * 1024 * 1024;

struct BaseOptions {
    std::string baseUrl;
    Duration connectTimeout{15000};
    Duration sendTimeout{15000};
    Duration receiveTimeout{15000};
    HeaderMap headers;
};

// The HTTP client under every API client: base options, an interceptor chain, and the
// transfer over QNetworkAccessManager. Lives on one thread (the one that created it).
class HttpClient {
public:
    // `proxy`: "host:port" routes every request through that HTTP proxy.
    explicit HttpClient(BaseOptions options, std::optional<std::string> proxy = std::nullopt);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const BaseOptions& options() const { return options_; }
    const std::optional<std::string>& proxy() const { return proxy_; }
    std::vector<std::shared_ptr<Interceptor>>& interceptors() { return interceptors_; }
    const std::vector<std::shared_ptr<Interceptor>>& interceptors() const { return interceptors_; }

    // One request through the interceptors and onto the wire. Time-outs left unset take
    // the client's; the client's headers sit under the request's own. Never throws: a
    // status outside 200..299 comes back as a badResponse error carrying the response.
    static QCoro::Task<ResponseOutcome> fetch(std::shared_ptr<HttpClient> client, RequestOptions options);

private:
    static QCoro::Task<ResponseOutcome> transport(std::shared_ptr<HttpClient> client, RequestOptions options);

    BaseOptions options_;
    std::optional<std::string> proxy_;
    std::vector<std::shared_ptr<Interceptor>> interceptors_;
    std::unique_ptr<QNetworkAccessManager> manager_;
};

}  // namespace zq_http_kit
