/*
 * Hands DI the functions that build the user module's services; registering them builds nothing
 * yet.
 */
#include "user_module/src/user_services_binding.h"

#include "core_base/src/di/di.h"
#include "user_module/src/application/repositories/user_repository.h"
#include "user_module/src/manager/user_manager.h"
#include "user_module/src/service/user_open_service_impl.h"
#include "user_module/src/service/user_ui_service_impl.h"

namespace user_module {

void UserServicesBinding::dependencies() {
    using core_module::DI;
    DI::registerLazySingleton<UserManager>([] { return std::make_shared<UserManager>(); });
    DI::registerLazySingleton<service_module::UserUIService>(
        [] { return std::make_shared<UserUIServiceImpl>(); });
    // One shared instance matters here: it remembers the user of the last password-expiry check,
    // which a new object per lookup would forget.
    DI::registerLazySingleton<service_module::UserOpenService>(
        [] { return std::make_shared<UserOpenServiceImpl>(); });
    DI::registerFactory<UserRepository>([] { return std::make_shared<UserRepository>(); });
}

}  // namespace user_module
