#pragma once

#include "zq_http_kit/src/interceptor.h"

#include <functional>

namespace zq_http_kit {

// Logs the user out when the server refuses the access token: by an HTTP 403, or by a
// successful answer whose envelope code is "403". The reaction differs by context: the
// UI context logs out itself, the sync worker asks the UI context to.
class Http403Interceptor : public Interceptor {
public:
    explicit Http403Interceptor(std::function<void()> reaction);

    QCoro::Task<ResponseOutcome> onResponse(HttpResponse response) override;
    QCoro::Task<HttpError> onError(HttpError error) override;

    // Whether a response that reached the response hooks is a refusal.
    static bool isRefused(const HttpResponse& response);

private:
    std::function<void()> reaction_;
};

}  // namespace zq_http_kit
