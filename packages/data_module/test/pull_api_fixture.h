#pragma once

// The pull API tests' fixture: the data module's converter, a development server on 127.0.0.1
// and an API service over it; and the server's seed pages and answer envelope.

#include "data_module/generated/json/json_convert.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace data_module {

// A page from the development server's seed folder.
inline zq_http_kit::Json pullSeedPage(const char* file) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
    return zq_http_kit::Json::parse(in);
}

// The server's answer with one page as its "info".
inline std::string pullEnvelope(const zq_http_kit::Json& info) {
    return zq_http_kit::Json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

class PullApiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        api = std::make_unique<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }

    devserver::DevServer server;
    std::unique_ptr<zq_http_kit::ApiService> api;
};

}  // namespace data_module
