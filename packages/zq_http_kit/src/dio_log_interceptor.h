#pragma once

#include "zq_http_kit/src/interceptor.h"

#include <memory>

namespace zq_logger_kit {
class AppLogger;
}

namespace zq_http_kit {

// What stands in the log for the value of the "authorization" header and of every credential.
inline constexpr const char* kAuthorizationMask = "******";

// Writes every request and response at debug level and every failure through
// recordError. The authorization header is never written, nor the body keys a request names
// secret, nor any credential or contact member of a body or an answer, at any depth, nor a text
// shaped like an e-mail address, nor a secret query value of an address (secret_mask.h).
class DioLogInterceptor : public Interceptor {
public:
    // Answers larger than this are logged by their size alone.
    static constexpr std::size_t kLoggedBodyBytes = 1024 * 1024;

    explicit DioLogInterceptor(std::shared_ptr<zq_logger_kit::AppLogger> logger);

    QCoro::Task<RequestOutcome> onRequest(RequestOptions options) override;
    QCoro::Task<ResponseOutcome> onResponse(HttpResponse response) override;
    QCoro::Task<HttpError> onError(HttpError error) override;

    static std::string requestMessage(const RequestOptions& options);
    // The text with the request's address shown with the mask for its secret query values.
    static std::string maskedQuery(std::string text, const RequestOptions& options);
    // The value with every member named in `keys`, at any depth, replaced by the mask.
    static Json masked(const Json& value, const std::vector<std::string>& keys);
    static std::string responseMessage(const HttpResponse& response);
    static std::string errorMessage(const HttpError& error);

private:
    std::shared_ptr<zq_logger_kit::AppLogger> logger_;
};

}  // namespace zq_http_kit
