#pragma once

// A started dev server and an ApiService on it, with the ERP and data converters installed, for the
// ERP endpoint tests. Requests get a short receive time-out (makeApi).

#include "data_module/generated/json/json_convert.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

namespace erp_module::test {

// Shortens every request's receive time-out, so a time-out test waits a moment, not 15 s.
class ErpApiShortTimeout : public zq_http_kit::Interceptor {
public:
    explicit ErpApiShortTimeout(std::chrono::milliseconds timeout) : timeout_(timeout) {}
    QCoro::Task<zq_http_kit::RequestOutcome> onRequest(zq_http_kit::RequestOptions options) override {
        options.receiveTimeout = timeout_;
        co_return options;
    }

private:
    std::chrono::milliseconds timeout_;
};

class ErpApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        initErpJsonConvert();
        ASSERT_GT(server.start(), 0);
        makeApi(std::chrono::milliseconds(3000));
    }
    void makeApi(std::chrono::milliseconds receiveTimeout) {
        api = std::make_unique<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{
                                  std::make_shared<ErpApiShortTimeout>(receiveTimeout)});
    }
    void TearDown() override {
        api.reset();  // its idle connection would hold the server's stop
        server.stop();
    }

    // The one request the server recorded.
    devserver::RecordedRequest onlyRequest() const {
        const auto all = server.requests();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? devserver::RecordedRequest{} : all.back();
    }
    static nlohmann::ordered_json bodyOf(const devserver::RecordedRequest& request) {
        return nlohmann::ordered_json::parse(request.body);
    }

    devserver::DevServer server;
    // The service as the holder keeps it; it does not own it.
    std::shared_ptr<zq_http_kit::ApiService> api_shared() const {
        return std::shared_ptr<zq_http_kit::ApiService>(api.get(), [](zq_http_kit::ApiService*) {});
    }

    std::unique_ptr<zq_http_kit::ApiService> api;
};

}  // namespace erp_module::test
