/*
 * Connects the POS module to the rest of the program: it forwards the release calls of the service
 * interface to the free functions that do the work, and it registers the module's services and
 * repositories in DI. Services are shared single objects, while repositories are built at each
 * look-up.
 */
#include "pos_module/src/services/pos_open_service_impl.h"

#include "core_base/src/di/di.h"
#include "data_module/src/domain/repository/cart_local_repository.h"
#include "pos_module/src/helper/pos_storage_provider.h"
#include "pos_module/src/repository/common_repository.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/services/pos_session_release.h"
#include "zq_http_kit/src/api_service.h"

namespace pos_module {

QCoro::Task<std::optional<service_module::SessionReleaseFailure>> POSOpenServiceImpl::releaseSessionData() {
    return releasePosSessionData();
}

// The narrower release: it writes the caches but leaves the sync worker and the offline package
// alone.
QCoro::Task<std::optional<service_module::SessionReleaseFailure>> POSOpenServiceImpl::releaseCaches() {
    return releasePosCaches();
}

void POSServicesBinding::dependencies() {
    using core_module::DI;
    // Registered under the interface type, so other modules can look it up without knowing the
    // class behind it.
    DI::registerLazySingleton<service_module::POSOpenService>(
        [] { return std::make_shared<POSOpenServiceImpl>(); });
    DI::registerLazySingleton<service_module::POSUIService>(
        [] { return std::make_shared<POSUIServiceImpl>(); });
    // each look-up a new object: a repository holds no state a screen could leave behind
    DI::registerFactory<GoodsRepository>([] { return std::make_shared<GoodsRepository>(); });
    // ApiService is looked up when the repository is built, not here, so it may be registered
    // after this binding has run.
    DI::registerFactory<MemberRepository>(
        [] { return std::make_shared<MemberRepository>(DI::tryGet<zq_http_kit::ApiService>()); });
    DI::registerFactory<OrderRepository>(
        [] { return std::make_shared<OrderRepository>(DI::tryGet<zq_http_kit::ApiService>()); });
    DI::registerFactory<PosStorageProvider>([] { return std::make_shared<PosStorageProvider>(); });
    DI::registerFactory<CommonRepository>([] { return std::make_shared<CommonRepository>(); });
    DI::registerFactory<data_module::CartLocalRepository>(
        [] { return std::make_shared<data_module::CartLocalRepository>(); });
}

}  // namespace pos_module
