#pragma once

#include "zq_http_kit/src/interceptor.h"

namespace pos_module::testing {

// Counts the requests an ApiService starts and the answers (or failures) it has taken in. The
// caller of a request gets its answer in the same turn as the count moves, so a test that waits
// for the count knows the answer has been handled, also when it changed nothing that shows.
class HttpAnswerCounter : public zq_http_kit::Interceptor {
public:
    QCoro::Task<zq_http_kit::RequestOutcome> onRequest(zq_http_kit::RequestOptions options) override {
        ++asked;
        co_return options;
    }
    QCoro::Task<zq_http_kit::ResponseOutcome> onResponse(zq_http_kit::HttpResponse response) override {
        ++answered;
        co_return response;
    }
    QCoro::Task<zq_http_kit::HttpError> onError(zq_http_kit::HttpError error) override {
        ++answered;
        co_return error;
    }

    int asked = 0;
    int answered = 0;
};

}  // namespace pos_module::testing
