#pragma once

#include "zq_http_kit/src/http_types.h"

#include <QCoro/QCoroTask>

namespace zq_http_kit {

// A hook around every request of an HTTP client. Request and response hooks run in
// chain order; a status outside 200..299 or a transport failure runs the error hooks
// instead of the response hooks. A hook that rejects ends the request at once: no
// later hook of any kind runs for it.
class Interceptor {
public:
    virtual ~Interceptor() = default;

    virtual QCoro::Task<RequestOutcome> onRequest(RequestOptions options);
    virtual QCoro::Task<ResponseOutcome> onResponse(HttpResponse response);
    virtual QCoro::Task<HttpError> onError(HttpError error);
};

}  // namespace zq_http_kit
