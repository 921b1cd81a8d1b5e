#include "tallo_win/src/app_services.h"
#include "tallo_win/src/erp_company_binding.h"
#include "tallo_win/src/pos_session_binding.h"
#include "user_module/src/application/upgrade_version/app_upgrade_bloc.h"

#include "config_module/src/app_facts.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/language/language_service.h"
#include "core_module/src/services/theme/theme_color_service.h"
#include "erp_module/src/erp_services_binding.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_page.h"
#include "pos_module/src/services/pos_open_service_impl.h"
#include "tallo_win/src/debug/storage_provider.h"
#include "tallo_win/src/upload/base_upload_file.h"
#include "tallo_win/src/upload/member_head_worker.h"
#include "user_module/src/user_services_binding.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/connection_checker_service.h"
#include "zq_http_kit/src/dio_log_interceptor.h"
#include "zq_http_kit/src/http_403_interceptor.h"
#include "zq_http_kit/src/http_without_net_interceptor.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_storage_kit/src/file_storage_service.h"
#include "zq_storage_kit/src/kv_storage_service.h"
#include "zq_storage_kit/src/private_files.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <QCoro/QCoroTimer>

#include <filesystem>

using core_module::DI;

namespace tallo_win {

// ---- DevicePrefs

QString DevicePrefs::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath("my_prefs.json");
}

namespace {

// Nothing when the file is missing; an empty object when it is there but no JSON object.
std::optional<QJsonObject> readPrefsObject(const QString& path, bool* damaged) {
    QFile file(path);
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        *damaged = true;
        return QJsonObject();
    }
    const auto doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject()) {
        *damaged = true;
        return QJsonObject();
    }
    return doc.object();
}

}  // namespace

std::optional<QString> DevicePrefs::read(const QString& key) const {
    // a file an older version left open to others is the owner's alone from now on
    zq_storage_kit::narrowPrivateFile(std::filesystem::path(QFile::encodeName(filePath_).toStdString()));
    bool damaged = false;
    const auto object = readPrefsObject(filePath_, &damaged);
    if (!object || !object->value(key).isString()) return std::nullopt;
    return object->value(key).toString();
}

bool DevicePrefs::write(const QString& key, const QString& value) const {
    bool damaged = false;
    QJsonObject object = readPrefsObject(filePath_, &damaged).value_or(QJsonObject());
    if (damaged) qWarning().noquote() << "my_prefs.json is damaged, replaced by a fresh one";
    object.insert(key, value);
    // the device's identity: the owner's alone, in a folder made the owner's when it is made here
    const auto path = std::filesystem::path(QFile::encodeName(filePath_).toStdString());
    if (zq_storage_kit::makePrivateFolder(path.parent_path())) return false;
    return !zq_storage_kit::writePrivateFile(
        path, QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
}

QString DevicePrefs::readOrCreate(const QString& key) const {
    if (auto stored = read(key)) return *stored;
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces);
    write(key, fresh);
    return fresh;
}

QString DevicePrefs::udidOf(const QString& deviceId, const QString& randomId) {
    return QString::fromLatin1(
        QCryptographicHash::hash((deviceId + randomId).toUtf8(), QCryptographicHash::Md5).toHex());
}

// ---- AppServices

AppServices& AppServices::instance() {
    static AppServices services;
    return services;
}

QString AppServices::baseUrl(config_module::Flavor flavor) {
    const QString override = qEnvironmentVariable("PAVU_API_BASE_URL");
    if (!override.isEmpty()) return override;
    switch (flavor) {
        case config_module::Flavor::prod:
            return QStringLiteral("https://api.sorbane.com/api");
        case config_module::Flavor::uat:
            return QStringLiteral("https://uat-api.sorbane.com/api");
        case config_module::Flavor::dev:
            break;
    }
    return QStringLiteral("http://127.0.0.1:18080/api");
}

QString AppServices::connectivityProbes(config_module::Flavor flavor) {
    return flavor == config_module::Flavor::dev ? baseUrl(flavor) : QString();
}

QString AppServices::gatewayUrl() {
    const QString override = qEnvironmentVariable("PAVU_GATEWAY_URL");
    return override.isEmpty() ? QStringLiteral("https://gateway.dorvantis.com:8443") : override;
}

QString AppServices::windowTitle() {
    const auto& facts = config_module::AppFacts::current();
    return QStringLiteral("PavuPOS  ") + facts.version + QLatin1Char('.') + facts.buildNumber;
}

zq_http_kit::HeaderMap AppServices::defaultHeaders(const QString& acceptLanguage) const {
    const auto& facts = config_module::AppFacts::current();
    const auto s = [](const QString& v) { return v.toStdString(); };
    zq_http_kit::HeaderMap h;
    h.set("Content-Type", "application/json; charset=UTF-8");
    h.set("VERSION_NAME", s(facts.version));
    h.set("VERSION_CODE", s(facts.buildNumber));
    h.set("OS", s(info_.os));
    h.set("APP_NAME", s(facts.appName));
    h.set("BUNDLE_IDENTIFIER", s(facts.packageName));
    h.set("DEVICE_NAME", QUrl::toPercentEncoding(info_.deviceName, "!~*'()").toStdString());
    h.set("cashDeviceType", "1");
    h.set("OS_VERSION", s(info_.osVersion));
    h.set("udid", s(info_.udid));
    h.set("Accept-Language", s(acceptLanguage));
    return h;
}

QCoro::Task<> AppServices::initDeviceInfo() {
#ifdef Q_OS_WIN
    info_.os = QStringLiteral("Windows");
#else
    info_.os = QStringLiteral("Linux");
#endif
    info_.deviceName = QSysInfo::machineHostName();
    info_.osVersion = QSysInfo::prettyProductName();
    const QByteArray machineId = QSysInfo::machineUniqueId();
    info_.platformDeviceId =
        machineId.isEmpty() ? std::nullopt : std::optional<QString>(QString::fromLatin1(machineId));

    const DevicePrefs prefs(options_.devicePrefsFile.isEmpty() ? DevicePrefs::defaultFilePath()
                                                               : options_.devicePrefsFile);
    const QString deviceId =
        info_.platformDeviceId ? *info_.platformDeviceId : prefs.readOrCreate("device_id");
    const QString randomId = prefs.readOrCreate("device_id_time");
    qDebug().noquote() << "randomDeviceId[" + randomId + "]";
    info_.udid = DevicePrefs::udidOf(deviceId, randomId);
    qDebug().noquote() << "deviceId[" + info_.udid + "]";
    co_return;
}

QCoro::Task<> AppServices::init() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    const auto flavor = config_module::F::appFlavor();
    const QString prefix = config_module::name(flavor);
    // (no co_await inside a conditional expression: GCC 12 miscompiles it)
    std::shared_ptr<zq_storage_kit::KVStorageService> kv;
    if (options_.prefsFile.isEmpty())
        kv = co_await zq_storage_kit::openKVStorage(prefix);
    else
        kv = co_await zq_storage_kit::openKVStorage(prefix, options_.prefsFile);
    DI::registerSingleton<zq_storage_kit::KVStorageService>(kv);

    auto language = std::make_shared<core_module::LanguageService>(kv);
    co_await language->init();
    DI::registerSingleton<core_module::LanguageService>(language);
    auto theme = std::make_shared<core_module::ThemeColorService>(kv);
    co_await theme->init();
    DI::registerSingleton<core_module::ThemeColorService>(theme);
    DI::registerSingleton<core_module::AppBloc>(
        std::make_shared<core_module::AppBloc>(language->mode(), theme->primaryColor()));

    std::optional<int> patch;
    if (options_.patchVersion) patch = co_await options_.patchVersion();
    config_module::AppFacts facts;
    facts.appName = QStringLiteral("PavuPOS");
    facts.packageName = QStringLiteral("com.sorbane.pavupos");
    facts.version = options_.versionName;
    facts.buildNumber = options_.buildNumber;
    config_module::AppFacts::initPackageInfo(facts, patch);

    co_await initDeviceInfo();
    const auto headers = defaultHeaders(core_module::languageTag(language->mode()));

    std::vector<std::shared_ptr<zq_http_kit::Interceptor>> interceptors;
    if (auto logger = DI::tryGet<zq_logger_kit::AppLogger>())
        interceptors.push_back(std::make_shared<zq_http_kit::DioLogInterceptor>(logger));
    interceptors.push_back(std::make_shared<zq_http_kit::Http403Interceptor>(
        [] { core_module::app_log::warn(QStringLiteral("access refused by the server (403)")); }));
    auto api =
        std::make_shared<zq_http_kit::ApiService>(baseUrl(flavor).toStdString(), interceptors, headers);
    DI::registerSingleton<zq_http_kit::ApiService>(api);
    // before anything asks for the status
    zq_http_kit::ConnectionCheckerService::setInstanceDefaults(
        {.targets = zq_http_kit::ConnectionCheckerService::targetsFromText(connectivityProbes(flavor)),
         .onlineCheckInterval =
             std::chrono::milliseconds(flavor == config_module::Flavor::dev ? kDevOnlineCheckMs : 0)});
    std::weak_ptr<zq_http_kit::ApiService> weakApi = api;
    language->setHeaderSetter([weakApi](const QString& name, const QString& value) {
        if (auto a = weakApi.lock()) a->setHeader(name.toStdString(), value.toStdString());
    });
}

void AppServices::registerServices(
    std::vector<std::shared_ptr<core_module::RouterBindingBase>> routeBindings) {
    // the modules' services, in the order ERP, POS, user
    erp_module::ERPServicesBinding::dependencies();
    pos_module::POSServicesBinding::dependencies();
    user_module::UserServicesBinding::dependencies();
    registerPosSession();
    registerErpCompanySource();
    // the member pictures queued at the counter go up through the POS dashboard's file sync
    pos_module::setPosFileSyncWorkers(&posFileSyncWorkers);
    DI::registerLazySingleton<core_module::AppRouter>(
        [routeBindings] { return std::make_shared<core_module::AppRouter>(routeBindings); });
    DI::registerLazySingleton<core_module::AppNavigator>(
        [] { return std::make_shared<core_module::AppNavigator>(DI::get<core_module::AppRouter>()); });
    const QString base = options_.fileStoreBase;
    DI::registerSingletonAsync<zq_storage_kit::FileStorageService>(
        [base]() -> QCoro::Task<std::shared_ptr<zq_storage_kit::FileStorageService>> {
            auto store = base.isEmpty() ? std::make_shared<zq_storage_kit::FileStorageService>()
                                        : std::make_shared<zq_storage_kit::FileStorageService>(base);
            store->init(zq_storage_kit::FileStorageService::storeNameFor(
                config_module::name(config_module::F::appFlavor())));
            co_await store->ready();
            co_return store;
        });
    DI::registerSingletonAsync<zq_http_kit::ApiServiceCustom>(
        []() -> QCoro::Task<std::shared_ptr<zq_http_kit::ApiServiceCustom>> {
            const QUrl gateway(gatewayUrl());
            const std::string authority =
                (gateway.host() + QLatin1Char(':') + QString::number(gateway.port(443))).toStdString();
            std::vector<std::shared_ptr<zq_http_kit::Interceptor>> interceptors{
                std::make_shared<zq_http_kit::DorvantisInterceptor>(authority)};
            co_return std::make_shared<zq_http_kit::ApiServiceCustom>(gatewayUrl().toStdString(),
                                                                      interceptors);
        });
    // The version check: made on first use, after the preferences store is registered.
    DI::registerLazySingleton<user_module::AppUpgradeBloc>([] {
        return std::make_shared<user_module::AppUpgradeBloc>(
            user_module::AppUpgradeBloc::applicationParams());
    });
    DI::registerFactory<StorageProvider>([] { return std::make_shared<StorageProvider>(); });
    // the ERP screens' photo and attachment fields upload through it
    DI::registerSingleton<core_module::AbsUploadFile>(
        std::make_shared<BaseUploadFile>(BaseUploadFile::forErpModule()));
}

}  // namespace tallo_win
