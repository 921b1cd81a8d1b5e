/*
 * Reads the remembered login type back and answers unknown wherever no valid one is found.
 */
#include "core_base/src/di/di.h"
#include "user_module/src/application/use_case/auth_use_case.h"
#include "zq_storage_kit/src/kv_storage_service.h"

namespace user_module {

QCoro::Task<LoginType> AuthUseCase::loadLoginType() const {
    const auto kv = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!kv) co_return LoginType::unknown;
    auto read = kv->get<qint64>(QString::fromLatin1(kLoginTypeKey));
    const auto stored = co_await std::move(read);
    if (!stored) co_return LoginType::unknown;
    // A stored number that matches no type ends as unknown, like an absent one.
    co_return loginTypeOf(*stored).value_or(LoginType::unknown);
}

}  // namespace user_module
