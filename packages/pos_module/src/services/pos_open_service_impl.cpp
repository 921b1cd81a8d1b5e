#include "pos_module/src/services/pos_open_service_impl.h"

#include "core_base/src/di/di.h"
#include "pos_module/src/services/pos_session_release.h"

namespace pos_module {

QCoro::Task<std::optional<service_module::SessionReleaseFailure>> POSOpenServiceImpl::releaseSessionData() {
    return releasePosSessionData();
}

QCoro::Task<std::optional<service_module::SessionReleaseFailure>> POSOpenServiceImpl::releaseCaches() {
    return releasePosCaches();
}

void POSServicesBinding::dependencies() {
    using core_module::DI;
    DI::registerLazySingleton<service_module::POSOpenService>(
        [] { return std::make_shared<POSOpenServiceImpl>(); });
    DI::registerLazySingleton<service_module::POSUIService>(
        [] { return std::make_shared<POSUIServiceImpl>(); });
}

}  // namespace pos_module
