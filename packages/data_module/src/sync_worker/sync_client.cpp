#include "data_module/src/sync_worker/sync_client.h"

#include "data_module/src/sync_worker/message/child_messages.h"
#include "data_module/src/sync_worker/sync_isolate.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/http_403_interceptor.h"

#include <QtGlobal>

namespace data_module {

namespace {

// Tells the UI context without making the failing request wait for its answer.
QCoro::Task<> tellUiAbout403(std::shared_ptr<SyncIsolate> isolate) {
    auto task = isolate->send(Http403Message{});
    co_await std::move(task);
}

void postHttp403ToUi() {
    if (auto isolate = getOrNull<SyncIsolate>()) runDetached(tellUiAbout403(std::move(isolate)));
}

}  // namespace

config_module::Flavor syncClientFlavor() {
    return config_module::F::appFlavor();
}

std::string syncClientBaseUrl(config_module::Flavor flavor) {
    const QString override = qEnvironmentVariable("PAVU_API_BASE_URL");
    if (!override.isEmpty()) return override.toStdString();
    switch (flavor) {
        case config_module::Flavor::prod:
            return "https://api.sorbane.com/api";
        case config_module::Flavor::uat:
            return "https://uat-api.sorbane.com/api";
        case config_module::Flavor::dev:
            break;
    }
    return "http://127.0.0.1:18080/api";
}

std::shared_ptr<zq_http_kit::ApiService> makeSyncApiService(std::string baseUrl,
                                                            zq_http_kit::HeaderMap headers) {
    std::vector<std::shared_ptr<zq_http_kit::Interceptor>> interceptors{
        std::make_shared<zq_http_kit::Http403Interceptor>(&postHttp403ToUi)};
    return std::make_shared<zq_http_kit::ApiService>(std::move(baseUrl), std::move(interceptors),
                                                     std::move(headers));
}

}  // namespace data_module
