/*
 * Fetches the user's companies through the repository and hands the data sync to the sync worker
 * as a message. Failures reach the caller in the result: an error text for the companies, a plain
 * false for the sync.
 */
#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "user_module/src/application/repositories/user_repository.h"
#include "user_module/src/service/open_conversions.h"
#include "user_module/src/service/user_open_service_impl.h"

namespace user_module {

QCoro::Task<core_module::Either<QString, std::vector<service_module::OpenCompany>>>
UserOpenServiceImpl::userCompanies() {
    auto repository = core_module::DI::tryGet<UserRepository>();
    if (!repository) repository = std::make_shared<UserRepository>();
    auto reading = repository->listUserCompanies();
    const auto result = co_await std::move(reading);
    if (result.isLeft()) co_return core_module::Left(QString::fromStdString(result.left().message()));
    std::vector<service_module::OpenCompany> companies;
    // A successful answer without a list gives an empty vector, not an error.
    if (result.right())
        for (const auto& company : *result.right()) companies.push_back(toOpenCompany(company));
    co_return core_module::Right(std::move(companies));
}

QCoro::Task<bool> UserOpenServiceImpl::syncUserData() {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return false;
    auto sending = worker->sendMessage<bool>(data_module::SyncEnterpriseCompanyApplicationUserinfoMessage{});
    const auto answer = co_await std::move(sending);
    // True takes an answer, a value in it, and that value being true; a failed send and a false
    // from the worker look the same to the caller.
    co_return answer.isRight() && answer.right() && *answer.right();
}

}  // namespace user_module
