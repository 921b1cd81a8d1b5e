/*
 * Carries the session into the UI's HTTP client and, by awaited messages, into the sync worker,
 * which has a client of its own. The asynchronous setters store their value before the first wait,
 * so a reader in the UI can see the new session while the worker has yet to answer. The helpers at
 * the top put headers, currency settings and identity into the form that messages and reports
 * take. The clean-up helpers hand failures back as values, and logout runs them in turn before
 * clear(), because deleting the local row needs the id still held in user_. Where a DI service is
 * missing, its share of the work is skipped.
 */
#include "user_module/src/manager/user_manager.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/services/crash/crash_repository.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/config/company_symbol_config.h"
#include "data_module/src/login_cache/login_cache_store.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "service_module/src/pos/pos_service.h"
#include "service_module/src/user/user_events.h"
#include "user_module/generated/l10n/user_texts.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

#include <QStringList>

#include <exception>
#include <string>

namespace user_module {

namespace {

using UserManagerJson = nlohmann::ordered_json;
using core_module::DI;

// The header as the UI's client holds it; null when absent.
UserManagerJson userManagerHeaderValue(const zq_http_kit::ApiService& api, const char* name) {
    const auto value = api.headers().get(name);
    return value ? UserManagerJson(*value) : UserManagerJson(nullptr);
}

// Sends one message and waits for its answer; none when it was answered (or there is no worker).
template <class M>
QCoro::Task<std::optional<data_module::SyncError>> userManagerSend(M message) {
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    // No worker counts as success, so callers run on without one. An empty result therefore means
    // "no error", not "a worker took the message".
    if (!worker) co_return std::nullopt;
    auto task = worker->sendMessage(std::move(message));
    auto answer = co_await std::move(task);
    if (answer.isLeft()) co_return answer.left();
    co_return std::nullopt;
}

// A header to be removed is passed as a null value under its name, as setUser, setStore and clear
// do. A header left out of the object is not mentioned to the worker at all.
data_module::ModifyDIoHeaderMessage userManagerHeaderMessage(const UserManagerJson& headers) {
    data_module::ModifyDIoHeaderMessage message;
    message.headers = data_module::JsonMap(headers);
    return message;
}

// The form in which the sync worker receives the currency configuration.
data_module::SetSymbolConfigMessage userManagerSymbolMessage(const config_module::SymbolConfig& config) {
    // The texts go through toStdString, which gives the UTF-8 that the JSON library expects. The
    // ordered JSON type keeps the keys in the order of these lines.
    UserManagerJson json = UserManagerJson::object();
    json["currencyId"] = config.currencyId;
    json["currencySymbol"] = config.currencySymbol.toStdString();
    json["currencyCode"] = config.currencyCode.toStdString();
    json["decimalDigits"] = config.decimalDigits;
    json["groupSep"] = config.groupSep.toStdString();
    json["decimalSep"] = config.decimalSep.toStdString();
    json["dateTimeFormat"] = config.dateTimeFormat.toStdString();
    data_module::SetSymbolConfigMessage message;
    message.symbolConfig = data_module::JsonMap(json);
    return message;
}

// "[a, b]", or "null" without a list.
QString userManagerCodesText(const std::optional<std::vector<std::string>>& codes) {
    // No list and an empty list stay distinguishable in reports: the first gives "null", the
    // second "[]".
    if (!codes) return QStringLiteral("null");
    QStringList parts;
    for (const auto& code : *codes) parts << QString::fromStdString(code);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The user as crash reporting and tracking both receive it; setUserInfo builds it once, so the two
// cannot differ. An id, name or mail without a value was absent from the user information.
struct UserManagerIdentity {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> mail;
    QVariantMap extra;
};

UserManagerIdentity userManagerIdentityOf(const data_module::UserInfoEntity& info) {
    UserManagerIdentity identity;
    // Without a user entity the three texts stay unset, but the extra values below are still
    // filled in.
    if (info.user) {
        if (info.user->id) identity.id = QString::number(*info.user->id);
        if (info.user->username) identity.name = core_module::textOrEmpty(info.user->username);
        if (info.user->mail) identity.mail = core_module::textOrEmpty(info.user->mail);
    }
    // An absent isSuper is kept as an empty QVariant under its key, so a report tells it from 0.
    // The header that setUserInfo sends makes no such difference: there absence becomes "0".
    identity.extra.insert(QStringLiteral("isSuper"),
                          info.isSuper ? QVariant(static_cast<qlonglong>(*info.isSuper)) : QVariant());
    identity.extra.insert(QStringLiteral("permissions"), userManagerCodesText(info.permissions));
    return identity;
}

// A clean-up step that failed, as logout reports it.
struct LogoutFailure {
    zq_logger_kit::RecordedError error;
    // Empty when the failure was a caught exception or a cache removal that answered false; only
    // failures answered as values bring a trace.
    QString stackTrace;
};

// No error gives no failure, so the answer of userManagerSend can be passed in unchecked.
std::optional<LogoutFailure> logoutFailureOf(const std::optional<data_module::SyncError>& error) {
    if (!error) return std::nullopt;
    return LogoutFailure{{QString::fromStdString(error->message), QString::fromStdString(error->type)},
                         QString::fromStdString(error->stackTrace)};
}

LogoutFailure logoutFailureOf(const std::exception_ptr& error) {
    return {zq_logger_kit::RecordedError::from(error), QString()};
}

// Logger and API client are looked up separately, so a failure still reaches one of them when the
// other is not registered.
void reportLogoutFailure(const LogoutFailure& failure) {
    if (const auto logger = DI::tryGet<zq_logger_kit::AppLogger>()) {
        logger->recordError(failure.error, failure.stackTrace, QString::fromUtf8(kLogoutCleanUpFailed));
    }
    if (const auto api = DI::tryGet<zq_http_kit::ApiService>()) {
        // For a cache that was not removed, the uploaded line is the clean-up text followed by "
        // error: login_cache was not removed stack: " and nothing after it.
        api->uploadErrorLog(std::string(kLogoutCleanUpFailed) + " error: " +
                            failure.error.text.toStdString() + " stack: " + failure.stackTrace.toStdString());
    }
}

void logoutInfo(const char* line) {
    if (const auto logger = DI::tryGet<zq_logger_kit::AppLogger>()) logger->info(QString::fromUtf8(line));
}

// The release can fail in two ways, by an answered failure or by an exception. Both come back as a
// LogoutFailure, so runLogout can go on to its next step without a handler of its own.
QCoro::Task<std::optional<LogoutFailure>> releasePosData() {
    const auto pos = DI::tryGet<service_module::POSOpenService>();
    if (!pos) co_return std::nullopt;
    std::exception_ptr thrown;
    try {
        auto task = pos->releaseSessionData();
        const auto failure = co_await std::move(task);
        // The type has to be passed on unchanged: runLogout compares it to decide whether the
        // cashier is told about unsaved carts.
        if (failure) co_return LogoutFailure{{failure->text, failure->type}, failure->stackTrace};
    } catch (...) {
        thrown = std::current_exception();
    }
    if (thrown) co_return logoutFailureOf(thrown);
    co_return std::nullopt;
}

QCoro::Task<std::optional<LogoutFailure>> deleteLocalUser(int64_t userId) {
    if (!DI::isRegistered<data_module::AbsSyncWorker>()) co_return std::nullopt;
    data_module::UserDeleteMessage message;
    message.userId = userId;
    auto task = userManagerSend(std::move(message));
    const auto error = co_await std::move(task);
    co_return logoutFailureOf(error);
}

QCoro::Task<std::optional<LogoutFailure>> removeLoginCache() {
    const auto storage = DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!storage) co_return std::nullopt;
    std::exception_ptr thrown;
    try {
        // The store is a local of this coroutine and so lives in its frame until the awaited
        // removal has finished.
        data_module::LoginCacheStore cache(storage);
        auto task = cache.remove();
        const bool removed = co_await std::move(task);
        // A false answer throws nothing. Without this branch the cached sign-in could stay behind
        // with no trace in the log.
        if (!removed) {
            co_return LogoutFailure{
                {QStringLiteral("login_cache was not removed"), QStringLiteral("StorageError")}, QString()};
        }
    } catch (...) {
        thrown = std::current_exception();
    }
    if (thrown) co_return logoutFailureOf(thrown);
    co_return std::nullopt;
}

}  // namespace

// The user is taken by value because its id is read again after the first wait, when an object of
// the caller might be gone.
QCoro::Task<> UserManager::setUser(std::optional<data_module::UserEntity> user) {
    user_ = user;
    UserManagerJson headers = UserManagerJson::object();
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!user) {
        if (api) {
            api->removeHeader(kAuthorizationHeader);
            api->removeHeader(kIsSuperHeader);
        }
        headers[kAuthorizationHeader] = nullptr;
        headers[kIsSuperHeader] = nullptr;
    } else {
        // Both headers get a value for whatever user is given: a missing token leaves "Bearer "
        // with nothing behind it, a missing isSuper gives "0", and an isSuper of 1 gives "1".
        const std::string authorization = "Bearer " + user->access_token.value_or("");
        const std::string isSuper = user->isSuper ? std::to_string(*user->isSuper) : std::string("0");
        // These values are what the worker gets when no ApiService is registered; with one, they
        // are replaced below by what it holds.
        headers[kAuthorizationHeader] = authorization;
        headers[kIsSuperHeader] = isSuper;
        if (api) {
            api->setHeader(kAuthorizationHeader, authorization);
            api->setHeader(kIsSuperHeader, isSuper);
            // the sync context gets what the UI's client now holds, so the two cannot differ
            headers[kAuthorizationHeader] = userManagerHeaderValue(*api, kAuthorizationHeader);
            headers[kIsSuperHeader] = userManagerHeaderValue(*api, kIsSuperHeader);
        }
    }

    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return;
    // The answer is awaited for the order only. A failed header message does not keep the user id
    // from being sent.
    auto headerTask = worker->sendMessage(userManagerHeaderMessage(headers));
    co_await std::move(headerTask);
    // only after the headers were answered: the sync context never pairs the new id with old headers
    data_module::SetUserIdMessage userIdMessage;
    if (user) userIdMessage.userId = user->userId;
    auto userIdTask = worker->sendMessage(std::move(userIdMessage));
    co_await std::move(userIdTask);
}

QCoro::Task<std::optional<data_module::SyncError>> UserManager::setCompany(
    data_module::CompanyEntity company) {
    company_ = company;
    const auto symbol = data_module::symbolConfigOf(company);
    config_module::Config::setSymbol(symbol);
    auto symbolTask = userManagerSend(userManagerSymbolMessage(symbol));
    auto symbolFailed = co_await std::move(symbolTask);
    // Ends before the headers and the tracking are touched: after this error they still name the
    // former company, while company_ and the UI's currency configuration are already the new ones.
    if (symbolFailed) co_return symbolFailed;

    const std::string enterpriseId = std::to_string(company.enterpriseId);
    if (const auto api = DI::tryGet<zq_http_kit::ApiService>()) {
        api->setHeader(kEnterpriseIdHeader, enterpriseId);
        api->setHeader(kCompanyIdHeader, company.id);
    }
    // tracking counts companies by their numeric id, the server's headers name them by the text id
    auto& tracking = core_module::TrackingRepository::instance();
    // With companyId 12, text id "C1" and enterprise 7, tracking gets company_id "12" and
    // enterprise_id "7", while the request headers carry company_id "C1" and enterprise_id "7".
    const QString trackedCompany = QString::number(company.companyId);
    const QString trackedEnterprise = QString::fromStdString(enterpriseId);
    tracking.setParam(QString::fromUtf8(kCompanyIdHeader), QVariant(trackedCompany));
    tracking.setParam(QString::fromUtf8(kEnterpriseIdHeader), QVariant(trackedEnterprise));
    tracking.setUserProperty(QString::fromUtf8(kEnterpriseIdHeader), trackedEnterprise);
    tracking.setUserProperty(QString::fromUtf8(kCompanyIdHeader), trackedCompany);

    UserManagerJson headers = UserManagerJson::object();
    headers[kEnterpriseIdHeader] = enterpriseId;
    headers[kCompanyIdHeader] = company.id;
    auto headerTask = userManagerSend(userManagerHeaderMessage(headers));
    auto headerFailed = co_await std::move(headerTask);
    if (headerFailed) co_return headerFailed;

    data_module::SetCompanyMessage companyMessage;
    // The entity is given away here, so whatever needs its fields has to come before this line.
    // company_ keeps its own copy.
    companyMessage.company = std::move(company);
    auto companyTask = userManagerSend(std::move(companyMessage));
    co_return co_await std::move(companyTask);
}

QCoro::Task<> UserManager::setStore(std::optional<data_module::StoreEntity> store) {
    store_ = store;
    const std::optional<int64_t> storeId = store ? store->id : std::nullopt;
    if (const auto logger = DI::tryGet<zq_logger_kit::AppLogger>()) {
        logger->setStoreId(storeId ? std::optional<QString>(QString::number(*storeId)) : std::nullopt);
    }
    UserManagerJson headers = UserManagerJson::object();
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (store) {
        // A store without an id is named "0" in the header, while the log and the store id message
        // get no id. A store with id 15 is 15 in all of them.
        const std::string id = std::to_string(storeId.value_or(0));
        if (api) api->setHeader(kStoreIdHeader, id);
        headers[kStoreIdHeader] = id;
    } else {
        if (api) api->removeHeader(kStoreIdHeader);
        headers[kStoreIdHeader] = nullptr;
    }
    auto headerTask = userManagerSend(userManagerHeaderMessage(headers));
    // As in setUser, the answer is not looked at, so the store id is sent even after a failed
    // header message.
    co_await std::move(headerTask);
    data_module::SetStoreIdMessage storeMessage;
    storeMessage.storeId = storeId;
    auto storeTask = userManagerSend(std::move(storeMessage));
    co_await std::move(storeTask);
}

// Nothing goes to the worker, so there is nothing to await. clear() removes this header but keeps
// application_; within this class only another call here sets the header again.
void UserManager::setApplication(data_module::ApplicationEntity application) {
    if (const auto api = DI::tryGet<zq_http_kit::ApiService>()) {
        api->setHeader(kPlatformTypeHeader, std::to_string(application.systemType));
    }
    application_ = std::move(application);
}

QCoro::Task<std::optional<data_module::SyncError>> UserManager::setUserInfo(
    std::optional<data_module::UserInfoEntity> info) {
    userInfo_ = info;
    // Without information the "is_super" headers and the reported identity stay as they are, and
    // only the event is fired.
    if (info) {
        // Replaces the value that setUser took from the user entity; from here on the header
        // follows the user information.
        const std::string isSuper = info->isSuper ? std::to_string(*info->isSuper) : std::string("0");
        if (const auto api = DI::tryGet<zq_http_kit::ApiService>()) api->setHeader(kIsSuperHeader, isSuper);
        UserManagerJson headers = UserManagerJson::object();
        headers[kIsSuperHeader] = isSuper;
        auto headerTask = userManagerSend(userManagerHeaderMessage(headers));
        auto failed = co_await std::move(headerTask);
        // userInfo() already answers the new information at this point, though no listener is told
        // and the reported identity is still the former one.
        if (failed) co_return failed;

        const auto identity = userManagerIdentityOf(*info);
        core_module::CrashRepository::instance().setUser(
            core_module::CrashReporter{identity.id, identity.name, identity.mail, identity.extra});
        auto& tracking = core_module::TrackingRepository::instance();
        tracking.setUser(
            core_module::TrackingUser{identity.id, identity.name, identity.mail, identity.extra});
        if (identity.id) tracking.setUserProperty(QStringLiteral("user_id"), *identity.id);
    }
    // Fired last, so that a listener that reads permission() or sends a request finds the new
    // information and its "is_super" header in place.
    core_module::EventHub::fire(service_module::UserInfoChangedEvent{});
    co_return std::nullopt;
}

QCoro::Task<> UserManager::logout(LogoutOptions options) {
    if (isLoggingOut_) co_return;  // a logout asked while one runs is dropped, not queued
    auto task = runLogout(options.deleteUser);
    co_await std::move(task);
}

QCoro::Task<> UserManager::runLogout(bool deleteUser) {
    logoutInfo(kLogoutStartLog);
    // Set before the first wait. A QCoro task starts running when it is called, so no second
    // logout can pass the check in logout() before the flag is up.
    isLoggingOut_ = true;

    // each step on its own: a failed release must not leave the user row or the cached sign-in
    // behind (a refused account would still sign in offline)
    auto releaseTask = releasePosData();
    const auto releaseFailure = co_await std::move(releaseTask);
    if (releaseFailure) reportLogoutFailure(*releaseFailure);
    // False when the release succeeded or when the retail price cache alone was not written; every
    // other release failure counts as a risk for the carts. It is worked out here but used only
    // once the sign-in page is up.
    const bool cartsMayBeUnsaved =
        releaseFailure &&
        releaseFailure->error.typeName != QString::fromLatin1(service_module::kRetailPriceCacheNotWritten);
    if (deleteUser) {
        // Has to be read before clear() resets user_. Without a user, or with one that has no id,
        // the deletion is asked for id 0.
        const int64_t userId = user_ ? user_->userId.value_or(0) : 0;
        auto deleteTask = deleteLocalUser(userId);
        const auto failure = co_await std::move(deleteTask);
        if (failure) reportLogoutFailure(*failure);
    }
    // Runs whether or not the row was to be deleted, so a plain logout also ends the cached
    // sign-in.
    auto cacheTask = removeLoginCache();
    const auto cacheFailure = co_await std::move(cacheTask);
    if (cacheFailure) reportLogoutFailure(*cacheFailure);

    // Awaited before the navigation, so the sign-in page opens with an empty session and with the
    // former user's headers gone from the UI's client.
    auto clearTask = clear();
    co_await std::move(clearTask);

    if (const auto navigator = DI::tryGet<core_module::AppNavigator>()) {
        // First everything above the root goes, then the root itself is swapped, so no page of the
        // ended session is left to go back to.
        navigator->popUntilRoot();
        navigator->replace(core_module::PageRouteInfo(QStringLiteral("LoginRoute")));
    }
    // shown over the sign-in page: a log line alone tells the cashier nothing
    if (cartsMayBeUnsaved) core_module::showToast(UserTexts::current().open_carts_not_all_saved());
    // Lowered only after the navigation: until then isLoggingOut() answers true and further logout
    // calls return at once.
    isLoggingOut_ = false;
    logoutInfo(kLogoutDoneLog);
}

QCoro::Task<> UserManager::clear() {
    user_.reset();
    company_.reset();
    store_.reset();
    userInfo_.reset();
    stores_.clear();
    if (const auto api = DI::tryGet<zq_http_kit::ApiService>()) {
        // All headers that the setters of this class put on the UI's client; a header added to a
        // setter has to be added here too, or it outlives the session.
        for (const char* name : {kAuthorizationHeader, kCompanyIdHeader, kEnterpriseIdHeader, kStoreIdHeader,
                                 kPlatformTypeHeader, kIsSuperHeader}) {
            api->removeHeader(name);
        }
    }
    core_module::CrashRepository::instance().setUser(std::nullopt);
    auto& tracking = core_module::TrackingRepository::instance();
    tracking.setUser(std::nullopt);
    tracking.setParam(QString::fromUtf8(kEnterpriseIdHeader), std::nullopt);
    tracking.setParam(QString::fromUtf8(kCompanyIdHeader), std::nullopt);

    // the sync worker's client would otherwise go on sending the signed-out user's token
    UserManagerJson headers = UserManagerJson::object();
    // One name fewer than above: "platform_type" is missing because setApplication does not send
    // it to the worker.
    for (const char* name :
         {kAuthorizationHeader, kIsSuperHeader, kEnterpriseIdHeader, kCompanyIdHeader, kStoreIdHeader}) {
        headers[name] = nullptr;
    }
    auto headerTask = userManagerSend(userManagerHeaderMessage(headers));
    const auto failed = co_await std::move(headerTask);
    // clear() has no error to answer with, so the failure ends as a warning and logout still
    // reaches the sign-in page.
    if (failed) {
        if (const auto logger = DI::tryGet<zq_logger_kit::AppLogger>()) {
            logger->warn(QStringLiteral("the sync worker kept the signed-out session headers: ") +
                         QString::fromStdString(failed->message));
        }
    }
}

UserPermission UserManager::permission() const {
    if (!userInfo_ || !userInfo_->permissions) return UserPermission{};
    // Read from the codes at each call, so the result follows the latest setUserInfo. A copy kept
    // by a caller does not.
    return UserPermission::fromCodes(*userInfo_->permissions);
}

}  // namespace user_module
