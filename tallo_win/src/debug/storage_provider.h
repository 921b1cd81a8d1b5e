#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tallo_win {

// The debug HTTP proxy: "host:port" and whether it is in use.
struct HttpProxyPo {
    QString proxyURL;
    bool enableProxy = false;

    // Throws when "proxyURL" is missing or not text.
    static HttpProxyPo fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    bool operator==(const HttpProxyPo&) const = default;
};

// The shell's settings kept in the encrypted file store.
class StorageProvider {
public:
    static constexpr const char* kProxyKey = "proxy_model";
    // Nothing when none is stored or it cannot be read.
    QCoro::Task<std::optional<HttpProxyPo>> getHttpProxy();
    QCoro::Task<> saveHttpProxy(HttpProxyPo proxy);
};

}  // namespace tallo_win
