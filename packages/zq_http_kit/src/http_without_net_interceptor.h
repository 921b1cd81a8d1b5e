#pragma once

#include "zq_http_kit/src/interceptor.h"

#include <memory>

namespace zq_http_kit {

class ConnectivityClient;

// Fails a request at once while the computer reports no network connection, instead of
// letting it wait for the connect time-out. A network that is up but cannot reach the
// server is left to the time-outs.
class HttpWithoutNetInterceptor : public Interceptor {
public:
    explicit HttpWithoutNetInterceptor(std::shared_ptr<ConnectivityClient> connectivity);

    QCoro::Task<RequestOutcome> onRequest(RequestOptions options) override;

private:
    std::shared_ptr<ConnectivityClient> connectivity_;
};

// Sets the header the maker group's gateway expects: its own authority (host:port).
class DorvantisInterceptor : public Interceptor {
public:
    explicit DorvantisInterceptor(std::string authority);

    QCoro::Task<RequestOutcome> onRequest(RequestOptions options) override;

private:
    std::string authority_;
};

}  // namespace zq_http_kit
