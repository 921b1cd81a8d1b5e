#include "data_module/src/sync_worker/sync_client_handlers.h"

#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/sync_client.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

using core_module::DI;

QCoro::Task<> InitDioHandler::handle(InitDioMessage message) {
    zq_http_kit::HeaderMap headers;
    for (const auto& [name, value] : message.headers.json().items())
        if (!value.is_null()) headers.set(name, json::textForm(value));
    auto api = makeSyncApiService(syncClientBaseUrl(syncClientFlavor()), std::move(headers));
    DI::registerSingleton<zq_http_kit::ApiService>(std::move(api));
    co_return;
}

QCoro::Task<> ModifyDIoHeaderHandler::handle(ModifyDIoHeaderMessage message) {
    auto api = DI::get<zq_http_kit::ApiService>();
    for (const auto& [name, value] : message.headers.json().items()) {
        if (value.is_null())
            api->removeHeader(name);
        else
            api->setHeader(name, json::textForm(value));
    }
    co_return;
}

QCoro::Task<> ModifyDIoProxyHandler::handle(ModifyDIoProxyMessage message) {
    auto api = DI::get<zq_http_kit::ApiService>();
    api->setProxy(message.proxy);
    co_return;
}

}  // namespace data_module
