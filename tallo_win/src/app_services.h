#pragma once

#include "config_module/src/flavor.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zq_http_kit {
class HeaderMap;
}
namespace core_module {
class RouterBindingBase;
}

namespace tallo_win {

// What start-up learns about the installation and the device; fixed after AppServices::init.
struct AppInfo {
    QString deviceName;
    QString os;
    QString osVersion;
    std::optional<QString> platformDeviceId;
    QString udid;
};

// The device identity file "my_prefs.json" of the documents folder: one JSON object whose
// "device_id" and "device_id_time" are written once. A file that is not a JSON object is replaced
// by a fresh one, so a damaged file never stops the start.
class DevicePrefs {
public:
    explicit DevicePrefs(QString filePath) : filePath_(std::move(filePath)) {}
    static QString defaultFilePath();

    std::optional<QString> read(const QString& key) const;
    bool write(const QString& key, const QString& value) const;
    // The stored value, or a new version 4 UUID stored under the key.
    QString readOrCreate(const QString& key) const;

    // 32 lowercase hexadecimal digits: the MD5 of the device id followed by the random id.
    static QString udidOf(const QString& deviceId, const QString& randomId);

private:
    QString filePath_;
};

// The shell's service registry: what the first screen needs (init) and the modules' services
// with the router and navigator (registerServices).
class AppServices {
public:
    struct Options {
        QString prefsFile;        // the key-value store's file; default location when empty
        QString devicePrefsFile;  // "my_prefs.json"; default location when empty
        QString fileStoreBase;    // where the encrypted file store lies; default when empty
        // The installed patch folder's version code as the runner reports it.
        std::function<QCoro::Task<std::optional<int>>()> patchVersion;
        QString buildNumber;
        QString versionName;
    };

    static AppServices& instance();
    void setOptions(Options options) { options_ = std::move(options); }

    QCoro::Task<> init();
    // Module bindings (ERP, POS, user), then AppRouter with the route bindings in the order given
    // (the shell's first), AppNavigator, FileStorageService and ApiServiceCustom, StorageProvider.
    void registerServices(std::vector<std::shared_ptr<core_module::RouterBindingBase>> routeBindings);

    QCoro::Task<> initDeviceInfo();
    const AppInfo& info() const { return info_; }

    // The flavor's API base; PAVU_API_BASE_URL overrides it. dev: the loopback stand-in.
    static QString baseUrl(config_module::Flavor flavor);
    // What the connectivity status probes, as the setting PAVU_CONNECTIVITY_PROBES writes it (which
    // overrides it): dev follows its API server, checked every kDevOnlineCheckMs also while online
    // (PAVU_CONNECTIVITY_ONLINE_CHECK_MS overrides that); other flavors: empty, the public hosts.
    static QString connectivityProbes(config_module::Flavor flavor);
    static constexpr int kDevOnlineCheckMs = 2000;
    // The maker group's gateway; PAVU_GATEWAY_URL overrides it.
    static QString gatewayUrl();
    // In their fixed order, "Accept-Language" last.
    zq_http_kit::HeaderMap defaultHeaders(const QString& acceptLanguage) const;
    // The window title: "PavuPOS  " + version name + "." + effective version code.
    static QString windowTitle();

private:
    Options options_;
    AppInfo info_;
};

}  // namespace tallo_win
