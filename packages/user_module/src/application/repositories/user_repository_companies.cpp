/*
 * Answers which companies and applications the user may open, asking the server first and the
 * local sync worker second. In both methods a right answer is passed on as it is, an
 * AppServerException is returned as the refusal, and any other failure leads to the local read.
 * That read goes through companiesLocalList, which turns a left answer into an empty list, so the
 * local path builds a right result.
 */
#include "core_base/src/di/di.h"
#include "data_module/src/db/table/app/user_company_table.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "user_module/src/api/company_api.h"
#include "user_module/src/application/repositories/enterprise_tree.h"
#include "user_module/src/application/repositories/user_repository.h"
#include "user_module/src/domain/exceptions/api_error_exception.h"
#include "user_module/src/manager/user_manager.h"
#include "zq_http_kit/src/api_service.h"

#include <charconv>

namespace user_module {

namespace {

// 0 stands for nobody signed in as well as for a user without an id; the local queries are then
// sent with user id 0.
int64_t companiesUserId() {
    auto users = core_module::DI::tryGet<UserManager>();
    if (!users || !users->user()) return 0;
    return users->user()->userId.value_or(0);
}

// A list the worker could not give counts as empty: the offline answer is the best there is.
template <class T, class M>
QCoro::Task<std::vector<T>> companiesLocalList(M message) {
    auto worker = core_module::DI::get<data_module::AbsSyncWorker>();
    auto sending = worker->template sendMessage<std::vector<T>>(std::move(message));
    auto answer = co_await std::move(sending);
    // Two cases are folded together here: a left answer, and a right one that holds no list. The
    // caller cannot tell either from a read that found no rows.
    if (answer.isLeft() || !answer.right()) co_return std::vector<T>{};
    co_return *answer.right();
}

// "15" gives 15; "15x", an empty text and a number beyond int64_t give 0, because the parse must
// reach the end of the text without error.
int64_t companiesNumericId(const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

QCoro::Task<UserRepository::CompaniesResult> UserRepository::listUserCompanies() {
    // Read before the first co_await, so the links are looked up for the user who was signed in
    // when the call began.
    const int64_t userId = companiesUserId();
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto requesting = listCompany(*api);
    auto answer = co_await std::move(requesting);
    if (answer.isRight()) co_return CompaniesResult(core_module::Right(answer.right()));
    const auto failure = mapApiError(answer.left());
    // The server did answer and refused, so local data must not override it; only failures of
    // another kind go on below.
    if (failure.is<AppServerException>()) co_return CompaniesResult(core_module::Left(failure));

    auto users = core_module::DI::tryGet<UserManager>();
    const int64_t enterpriseId = users && users->company() ? users->company()->enterpriseId : 0;
    data_module::CompanySelectByEnterpriseIdMessage companiesMessage;
    companiesMessage.enterpriseId = enterpriseId;
    auto readingCompanies = companiesLocalList<data_module::CompanyEntity>(companiesMessage);
    auto companies = co_await std::move(readingCompanies);
    data_module::UserCompanyGetUserAllCompanyMessage linksMessage;
    linksMessage.userId = userId;
    auto readingLinks = companiesLocalList<data_module::UserCompanyVO>(linksMessage);
    const auto links = co_await std::move(readingLinks);
    // The companies were read for the whole enterprise; those without a link to the user are
    // dropped here.
    auto kept = linkedCompanies(std::move(companies), links);
    // The optional is filled even when kept is empty, so having no local companies reads as an
    // empty list, not as none.
    co_return CompaniesResult(core_module::Right(std::optional<data_module::List<data_module::CompanyEntity>>(
        data_module::List<data_module::CompanyEntity>(kept.begin(), kept.end()))));
}

QCoro::Task<UserRepository::ApplicationsResult> UserRepository::listCompanyApplications(
    std::string companyId, int64_t enterpriseId) {
    const int64_t userId = companiesUserId();
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto requesting = getAppShowApplication(*api, companyId, enterpriseId);
    auto answer = co_await std::move(requesting);
    if (answer.isRight()) co_return ApplicationsResult(core_module::Right(answer.right()));
    const auto failure = mapApiError(answer.left());
    if (failure.is<AppServerException>()) co_return ApplicationsResult(core_module::Left(failure));

    data_module::CompanyAppUserSelectByEnterpriseIdCompanyIdMessage message;
    message.enterpriseId = enterpriseId;
    // The message takes the id as a number; text that is not a number is queried as 0.
    message.companyId = companiesNumericId(companyId);
    message.userId = userId;
    auto reading = companiesLocalList<data_module::AppUserInfoPermissionEntity>(message);
    const auto records = co_await std::move(reading);
    std::optional<data_module::List<data_module::ApplicationEntity>> applications;
    // Without a record the optional stays empty, unlike the companies above, which give an empty
    // list; with several, only the first record counts.
    if (!records.empty()) applications = records.front().applicationVOList;
    co_return ApplicationsResult(core_module::Right(std::move(applications)));
}

}  // namespace user_module
