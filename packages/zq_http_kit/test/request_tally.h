#pragma once

#include "zq_http_kit/src/interceptor.h"

// Counts what a client sent and what came back to it, so that a test can wait until nothing is on
// the way: a request that the server has not recorded by then was never sent. The first
// interceptor of its client, with none after it that rejects a request.
namespace zq_http_kit::testing {

class RequestTally : public Interceptor {
public:
    QCoro::Task<RequestOutcome> onRequest(RequestOptions options) override {
        ++sent;
        co_return options;
    }
    QCoro::Task<ResponseOutcome> onResponse(HttpResponse response) override {
        ++answered;
        co_return response;
    }
    QCoro::Task<HttpError> onError(HttpError error) override {
        ++answered;
        co_return error;
    }

    // Every request sent has been answered, and its caller has run on from the answer.
    bool idle() const { return answered == sent; }

    int sent = 0;
    int answered = 0;
};

}  // namespace zq_http_kit::testing
