#pragma once

// A goods wizard bloc over tools/devserver on its shipped seed, with the application's ApiService in
// DI; the bloc's initial load has ended when open() returns.

#include "erp_module/src/goods_wizard/bloc/goods_create_edit_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <QLabel>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace erp_module::test {

// The keys of rows, in their order (price, barcode or SKU rows).
std::vector<std::string> goodsKeysOf(const auto& rows) {
    std::vector<std::string> keys;
    for (const auto& row : rows) {
        if constexpr (requires { row->rowKey(); })
            keys.push_back(row->rowKey());
        else
            keys.push_back(row->rowKey);
    }
    return keys;
}

class GoodsWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        initErpJsonConvert();
        ASSERT_GT(server.start(), 0);
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
    }
    void TearDown() override {
        if (bloc) {
            bloc->close();
            const auto running = bloc->runningHandlers();
            bloc.reset();
            pavu_test::spinUntil([&] { return *running == 0; });
        }
        server.releaseHeld();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        server.stop();
        delete core_module::detail::currentToast();  // it would show on in the next test
    }

    // A bloc whose initial load has ended.
    GoodsCreateEditBloc& open(std::optional<int64_t> goodsId = std::nullopt) {
        bloc = std::make_unique<GoodsCreateEditBloc>(goodsId);
        EXPECT_TRUE(pavu_test::spinUntil([&] { return *bloc->runningHandlers() == 0; }));
        return *bloc;
    }
    const GoodsCreateEditState& state() const { return bloc->state(); }

    // The paths of the requests so far, in arrival order.
    std::vector<std::string> paths() const {
        std::vector<std::string> all;
        for (const auto& request : server.requests()) all.push_back(request.path);
        return all;
    }
    std::vector<nlohmann::ordered_json> bodiesTo(const std::string& path) const {
        std::vector<nlohmann::ordered_json> bodies;
        for (const auto& request : server.requests())
            if (request.path == path) bodies.push_back(nlohmann::ordered_json::parse(request.body));
        return bodies;
    }

    // The message of the toast now shown, empty without one.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    // A fault answering every request of the path with the server's refusal (HTTP 200) or, given
    // a status, with that HTTP status.
    void failPath(const std::string& path, int status = 0) {
        devserver::Fault fault;
        fault.path = path;
        fault.status = status;
        fault.body = R"({"code":"500","message":"The list is not available","info":null})";
        server.addFault(fault);
    }

    devserver::DevServer server;
    std::unique_ptr<GoodsCreateEditBloc> bloc;
};

}  // namespace erp_module::test
