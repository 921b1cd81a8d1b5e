/*
 * Loads the stores a company offers and applies the chosen one to the session. loadCompany fills
 * the stores, the selection and the cached sign-in, then has the page render. nextPage uses those
 * values to update UserManager, rewrites the cached record if there is one, and opens the
 * dashboard. The company and application arrive as JSON texts and are decoded when needed.
 */
#include "user_module/src/presentation/screen/select_store/select_store_page_state.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "data_module/src/login_cache/login_cache_store.h"
#include "user_module/src/application/login/login_bloc.h"
#include "user_module/src/application/use_case/auth_use_case.h"
#include "user_module/src/manager/user_manager.h"
#include "zq_json_kit/src/json_depth.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

namespace user_module {

namespace {

// None for a text that is no JSON object of the entity.
template <class T>
std::optional<T> selectStoreDecode(const QString& text) {
    const auto json = zq_json_kit::parseJsonText(text.toStdString());
    if (!json.is_object()) return std::nullopt;
    try {
        return T::fromJson(json);
    } catch (...) {  // a malformed field: treated as no value, like an absent one
        return std::nullopt;
    }
}

// Takes the stores of the first company whose id matches. A missing company list, no match and a
// company without stores all give an empty list, which sends loadCompany to its fallback.
std::vector<data_module::StoreEntity> selectStoreCachedStores(const data_module::LoginCacheEntity& cache,
                                                              const std::string& companyId) {
    const auto& companies = cache.enterprise->companyList;
    if (!companies) return {};
    for (const auto& company : *companies) {
        if (company.id != companyId) continue;
        if (!company.stores) return {};
        return {company.stores->begin(), company.stores->end()};
    }
    return {};
}

// Takes the record by value, so the coroutine owns it while the caller goes on without waiting. A
// failed write is only logged, and only if a logger is registered.
QCoro::Task<> selectStoreWriteCache(data_module::LoginCacheEntity record) {
    data_module::LoginCacheStore cache(core_module::DI::get<zq_storage_kit::KVStorageService>());
    auto writing = cache.write(std::move(record));
    const auto failed = co_await std::move(writing);
    if (!failed) co_return;
    if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->warn(QStringLiteral("login_cache: ") + QString::fromStdString(failed->message));
}

}  // namespace

SelectStorePageState::SelectStorePageState(QString company, QString application,
                                           std::function<void()> rebuild)
    : company_(std::move(company)), application_(std::move(application)), rebuild_(std::move(rebuild)) {}

SelectStorePageState::~SelectStorePageState() = default;

QCoro::Task<> SelectStorePageState::loadCompany() {
    // lifetime_ is released with this object, so an expired token after a co_await means the
    // members are gone and must not be touched.
    std::weak_ptr<int> alive = lifetime_;
    const auto company =
        selectStoreDecode<data_module::CompanyEntity>(company_).value_or(data_module::CompanyEntity{});
    data_module::LoginCacheStore cache(core_module::DI::get<zq_storage_kit::KVStorageService>());
    auto reading = cache.read();
    const auto read = co_await std::move(reading);
    if (alive.expired()) co_return;
    // The read can succeed and still hold nothing; loginCache_ then stays empty, just as after a
    // failed read.
    if (read.isRight() && read.right()) {
        loginCache_ = *read.right();
        stores_ = selectStoreCachedStores(*loginCache_, company.id);
    }
    // The stores carried by the route's company count only when the cache gave none; the two lists
    // are not merged.
    if (stores_.empty() && company.stores) stores_.assign(company.stores->begin(), company.stores->end());
    selectedStore_ = stores_.empty() ? std::nullopt : std::optional(stores_.front());
    phase_ = stores_.empty() ? Phase::noStores : Phase::stores;
    // With exactly one store there is nothing to choose. nextPage reads stores_ and selectedStore_
    // as soon as it starts, so both must be set before this point.
    if (stores_.size() == 1) {
        auto entering = nextPage();
        (void)entering;  // runs on by itself
    }
    if (rebuild_) rebuild_();
}

QCoro::Task<> SelectStorePageState::nextPage() {
    std::weak_ptr<int> alive = lifetime_;
    const auto company =
        selectStoreDecode<data_module::CompanyEntity>(company_).value_or(data_module::CompanyEntity{});
    // Copies taken before the first suspension: a store picked while this run is waiting does not
    // change what it applies.
    const auto stores = stores_;
    const auto store = selectedStore_;
    auto users = core_module::DI::get<UserManager>();
    auto settingCompany = users->setCompany(company);
    co_await std::move(settingCompany);
    users->setStores(stores);
    auto settingStore = users->setStore(store);
    co_await std::move(settingStore);
    const auto application = selectStoreDecode<data_module::ApplicationEntity>(application_);
    // An application text that does not decode leaves the one in UserManager as it was, while the
    // cached record below gets an empty application.
    if (application) users->setApplication(*application);

    const AuthUseCase auth;
    auto loadingInfo = auth.loadUserInfo(company.id, company.enterpriseId);
    const auto info = co_await std::move(loadingInfo);
    if (alive.expired()) co_return;
    // Stays empty when no sign-in was cached. Nothing is written then, but the dashboard still
    // opens.
    auto record = loginCache_;
    if (record) {
        record->company = company;
        record->application = application;
        record->store = store;
        record->entryPath = std::string(kPosDashboardPath);
    }
    // A failed load of the user information does not stop the entry: the record keeps its earlier
    // userInfo and the rest goes on.
    if (info.isRight()) {
        auto settingInfo = users->setUserInfo(info.right());
        co_await std::move(settingInfo);
        if (alive.expired()) co_return;
        if (record) record->userInfo = info.right();
    }
    if (record) {
        loginCache_ = record;
        auto writing = selectStoreWriteCache(*record);
        (void)writing;  // not awaited: the dashboard opens meanwhile
    }
    core_module::DI::get<core_module::AppNavigator>()->router().replaceNamed(
        QString::fromLatin1(kPosDashboardPath));
}

}  // namespace user_module
