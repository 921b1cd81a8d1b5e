#pragma once

// The shown window with the navigator (ErpSheetHostTest), tools/devserver on its seed, the
// application's ApiService over it and the signed-in user (codes set by the test) in DI.

#include "erp_module/test/erp_selector_sheet_fixture.h"
#include "erp_module/test/erp_test_users.h"

#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <QLabel>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace erp_module::test {

class ErpServedScreenTest : public ErpSheetHostTest {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        initErpJsonConvert();
        ASSERT_GT(server.start(), 0);
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
        ErpSheetHostTest::SetUp();
    }
    // A screen's page goes first (its blocs read the services).
    void TearDown() override {
        ErpSheetHostTest::TearDown();
        server.releaseHeld();
        core_module::DI::unregister<service_module::UserOpenService>();
        core_module::DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold the stop
        server.stop();
    }

    // The bodies sent to `path` so far, parsed, and as sent (keys in their order).
    std::vector<nlohmann::json> bodiesTo(const std::string& path) const {
        std::vector<nlohmann::json> bodies;
        for (const auto& request : server.requests())
            if (request.path == path) bodies.push_back(nlohmann::json::parse(request.body));
        return bodies;
    }
    std::vector<std::string> sentTo(const std::string& path) const {
        std::vector<std::string> bodies;
        for (const auto& request : server.requests())
            if (request.path == path) bodies.push_back(nlohmann::ordered_json::parse(request.body).dump());
        return bodies;
    }
    std::size_t countTo(const std::string& path) const { return bodiesTo(path).size(); }
    // The message of the toast now shown, empty without one.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }

    // Deletes the page and tells in which order its bloc's bag ("bloc") and its own ("page") let go.
    template <class Page>
    static std::vector<std::string> releaseOrderOnDelete(Page* page) {
        std::vector<std::string> released;
        page->bloc()->disposeBag().add(std::function<void()>([&released] { released.push_back("bloc"); }));
        page->disposeBag().add(std::function<void()>([&released] { released.push_back("page"); }));
        delete page;
        return released;
    }

    devserver::DevServer server;
    std::shared_ptr<ErpTestUsers> users = std::make_shared<ErpTestUsers>();
};

}  // namespace erp_module::test
