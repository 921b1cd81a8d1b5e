#pragma once

#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/request_builder.h"

#include <gtest/gtest.h>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTcpServer>

namespace zq_http_kit::testing {

// An API client that counts its hook calls and remembers what the hook saw.
class CountingClient : public ApiClient {
public:
    using ApiClient::ApiClient;
    void doOnError(APIError& error) override {
        seen.push_back(error);
        error.message = "hooked:" + error.message;
    }
    std::vector<APIError> seen;
};

// A loopback devserver per test; clients built against its /api base.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(server.start(), 0); }

    std::string bodyFault(const std::string& path, std::string body, int status = 0,
                          std::string contentType = "application/json;charset=UTF-8") {
        server.addFault({.path = "/api" + path,
                         .status = status,
                         .body = std::move(body),
                         .contentType = std::move(contentType)});
        return path;
    }

    // A port on which nothing listens: connections to it are refused.
    static int closedPort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const int port = probe.serverPort();
        probe.close();
        return port;
    }

    devserver::DevServer server;
};

using pavu_test::await;

}  // namespace zq_http_kit::testing
