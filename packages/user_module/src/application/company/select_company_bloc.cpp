/*
 * Loads the user's companies once and turns a pick into a session switch, a store selection page
 * or a toast. A pick passes the ban flag, the menu check and the application list in that order,
 * and the first refusal ends it. The application types then choose the branch: ERP updates the
 * login cache, then UserManager, then runs the callback; POS alone opens the store page. Handlers
 * take shared pointers to what they need before they wait, so after the last liveness check the
 * remaining steps work on locals.
 */
#include "user_module/src/application/company/select_company_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "data_module/src/login_cache/login_cache_store.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/login/login_bloc.h"
#include "user_module/src/application/repositories/user_repository.h"
#include "user_module/src/application/use_case/auth_use_case.h"
#include "user_module/src/manager/session_user_info.h"
#include "user_module/src/manager/user_manager.h"
#include "user_module/src/route/select_store_route.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

namespace user_module {

namespace {

void selectCompanyToast(const QString& text) {
    core_module::ToastUtils::showMsg(text);
}

// Closes the loading overlay on every way out of a choice, an escaping exception included.
struct SelectCompanyLoadingGuard {
    SelectCompanyLoadingGuard() { core_module::ToastUtils::showLoading(); }
    ~SelectCompanyLoadingGuard() { core_module::ToastUtils::dismissLoading(); }
    // Not copyable, so that one showLoading() is paired with exactly one dismissLoading().
    SelectCompanyLoadingGuard(const SelectCompanyLoadingGuard&) = delete;
    SelectCompanyLoadingGuard& operator=(const SelectCompanyLoadingGuard&) = delete;
};

// Returns the first entry of the type in list order. A missing list and a list without a match
// both give none, so callers treat them alike.
std::optional<data_module::ApplicationEntity> selectCompanyFirstOfType(
    const std::optional<data_module::List<data_module::ApplicationEntity>>& applications,
    int64_t systemType) {
    if (!applications) return std::nullopt;
    for (const auto& application : *applications)
        if (application.systemType == systemType) return application;
    return std::nullopt;
}

}  // namespace

SelectCompanyBloc::SelectCompanyBloc()
    : Bloc(CompanyLoading{}),
      userRepository_(core_module::DI::tryGet<UserRepository>()),
      userManager_(core_module::DI::get<UserManager>()) {
    if (!userRepository_) userRepository_ = std::make_shared<UserRepository>();
    on<CompanyInitializedEvent>(&SelectCompanyBloc::initialized);
    on<CompanyDidSelectedEvent>(&SelectCompanyBloc::didSelectedCompany);
    add(CompanyInitializedEvent{});
}

SelectCompanyBloc::~SelectCompanyBloc() = default;

QCoro::Task<> SelectCompanyBloc::initialized(const CompanyInitializedEvent&) {
    std::weak_ptr<int> alive = lifetime_;
    // The local copy keeps the repository alive during the request even if the sheet, and this
    // bloc with it, goes away.
    auto repository = userRepository_;
    auto listing = repository->listUserCompanies();
    auto listed = co_await std::move(listing);
    if (alive.expired() || isClosed()) co_return;
    // An error or an answer without a list still emits this state with no companies, so the sheet
    // leaves CompanyLoading in either case.
    SelectCompanyInitial next;
    if (listed.isRight() && listed.right())
        next.companies.assign(listed.right()->begin(), listed.right()->end());
    emit(std::move(next));
}

// Asks the sync worker by company id and user id. A worker error and an answer without a list both
// become an empty vector, so callers cannot tell a failure from a company that has no stores.
// Members are read only before the wait.
QCoro::Task<std::vector<data_module::StoreEntity>> SelectCompanyBloc::loadStores(
    data_module::CompanyEntity company) {
    data_module::StoreSelectByCompanyIdMessage message;
    message.companyId = company.id;
    const auto& user = userManager_->user();
    // The id is 0 when nobody is signed in or the user has no id.
    message.userId = user ? user->userId.value_or(0) : 0;
    auto worker = core_module::DI::get<data_module::AbsSyncWorker>();
    auto sending = worker->sendMessage<std::vector<data_module::StoreEntity>>(std::move(message));
    auto answer = co_await std::move(sending);
    if (answer.isLeft() || !answer.right()) co_return std::vector<data_module::StoreEntity>{};
    co_return *answer.right();
}

QCoro::Task<> SelectCompanyBloc::didSelectedCompany(const CompanyDidSelectedEvent& event) {
    SelectCompanyLoadingGuard loading;
    // Company and callback are passed by value, so switchCompany owns both across its waits.
    // Awaiting it here keeps the guard, and with it the overlay, until the last step has ended.
    auto switching = switchCompany(event.company, event.callback);
    co_await std::move(switching);
}

QCoro::Task<> SelectCompanyBloc::switchCompany(data_module::CompanyEntity company,
                                               std::function<void()> callback) {
    const user_module::UserTexts s;
    if (company.isBan == 1) {
        selectCompanyToast(s.tip_account_disabled());
        co_return;
    }
    std::weak_ptr<int> alive = lifetime_;
    auto repository = userRepository_;
    auto users = userManager_;

    AuthUseCase auth;
    auto checking = auth.checkCompanyMenu(company.id, company.enterpriseId);
    const auto menu = co_await std::move(checking);
    // Only a refusal by the server stops the pick here. With an error of another kind the pick
    // goes on, and the application request below decides.
    if (menu.isLeft() && menu.left().is<AppServerException>()) {
        selectCompanyToast(QString::fromStdString(menu.left().message()));
        co_return;
    }

    auto listing = repository->listCompanyApplications(company.id, company.enterpriseId);
    const auto applications = co_await std::move(listing);
    if (applications.isLeft()) {
        selectCompanyToast(QString::fromStdString(applications.left().message()));
        co_return;
    }
    // Needed before loadStores(), which is a member call and reads userManager_.
    if (alive.expired()) co_return;
    const auto erp = selectCompanyFirstOfType(applications.right(), kErpSystemType);
    const auto pos = selectCompanyFirstOfType(applications.right(), kPosSystemType);

    // ERP takes precedence: a list holding POS first and ERP second still ends in this branch. An
    // empty store list is accepted here, while the POS branch refuses it.
    if (erp) {
        auto loading = loadStores(company);
        auto stores = co_await std::move(loading);
        // The stores are attached first, so that the cached record and the session receive the
        // same company with its stores.
        company.stores = data_module::List<data_module::StoreEntity>(stores.begin(), stores.end());
        data_module::LoginCacheStore cache(core_module::DI::get<zq_storage_kit::KVStorageService>());
        // Capturing by reference works because company lives in this coroutine's frame, which
        // stays until the update has been awaited.
        auto updating =
            cache.update([&company](data_module::LoginCacheEntity& record) { record.company = company; });
        co_await std::move(updating);
        auto setting = users->setCompany(company);
        co_await std::move(setting);
        // Runs after both the cache update and setCompany() have finished, so the callback finds
        // the switch done.
        if (callback) callback();
        co_return;
    }
    if (!pos) {
        selectCompanyToast(s.company_no_app_permission());
        co_return;
    }
    auto loading = loadStores(company);
    auto stores = co_await std::move(loading);
    if (stores.empty()) {
        selectCompanyToast(s.company_no_app_permission_or_store());
        co_return;
    }
    company.stores = data_module::List<data_module::StoreEntity>(stores.begin(), stores.end());
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // The route carries the company, stores included, and the POS application as JSON text. The
    // predicate accepts no route, so it never ends the popping early. Awaiting the push would hold
    // the loading overlay open for as long as the store page is shown.
    auto opening =
        navigator->pushAndPopUntil(selectStoreRoute(QString::fromStdString(company.toJson().dump()),
                                                    QString::fromStdString(pos->toJson().dump())),
                                   [](const core_module::NavRoute&) { return false; });
    (void)opening;  // completes only when the store page closes
}

}  // namespace user_module
