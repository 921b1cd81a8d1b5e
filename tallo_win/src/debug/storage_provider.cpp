/*
 * Turns the debug proxy setting into JSON and back, and keeps it as one object under a single key
 * of the file store; fromJson is handed to the store as the reader, so its field names must match
 * those toJson writes.
 */
#include "tallo_win/src/debug/storage_provider.h"

#include "core_base/src/di/di.h"
#include "zq_storage_kit/src/file_storage_service.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tallo_win {

HttpProxyPo HttpProxyPo::fromJson(const nlohmann::ordered_json& json) {
    // The const index operator must not meet an absent key, so contains comes before it.
    if (!json.is_object() || !json.contains("proxyURL") || !json["proxyURL"].is_string())
        throw std::invalid_argument("proxyURL missing");
    HttpProxyPo po;
    po.proxyURL = QString::fromStdString(json["proxyURL"].get<std::string>());
    // A missing or non-Boolean flag leaves the default false, so the text loads but the proxy
    // stays off.
    if (json.contains("enableProxy") && json["enableProxy"].is_boolean())
        po.enableProxy = json["enableProxy"].get<bool>();
    return po;
}

nlohmann::ordered_json HttpProxyPo::toJson() const {
    nlohmann::ordered_json json;
    json["proxyURL"] = proxyURL.toStdString();
    json["enableProxy"] = enableProxy;
    return json;
}

QCoro::Task<std::optional<HttpProxyPo>> StorageProvider::getHttpProxy() {
    auto files = co_await core_module::DI::getAsync<zq_storage_kit::FileStorageService>();
    std::function<HttpProxyPo(const zq_storage_kit::Json&)> read = &HttpProxyPo::fromJson;
    co_return co_await files->readObject<HttpProxyPo>(QString::fromLatin1(kProxyKey), read);
}

QCoro::Task<> StorageProvider::saveHttpProxy(HttpProxyPo proxy) {
    auto files = co_await core_module::DI::getAsync<zq_storage_kit::FileStorageService>();
    co_await files->save(QString::fromLatin1(kProxyKey), proxy.toJson());
}

}  // namespace tallo_win
