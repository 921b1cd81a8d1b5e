#include "zq_http_kit/src/interceptor.h"

namespace zq_http_kit {

QCoro::Task<RequestOutcome> Interceptor::onRequest(RequestOptions options) {
    co_return options;
}
QCoro::Task<ResponseOutcome> Interceptor::onResponse(HttpResponse response) {
    co_return response;
}
QCoro::Task<HttpError> Interceptor::onError(HttpError error) {
    co_return error;
}

}  // namespace zq_http_kit
