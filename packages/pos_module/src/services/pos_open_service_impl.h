#pragma once

#include "service_module/src/pos/pos_service.h"

namespace pos_module {

// What the other modules ask of the POS module.
class POSOpenServiceImpl : public service_module::POSOpenService {
public:
    QCoro::Task<std::optional<service_module::SessionReleaseFailure>> releaseSessionData() override;
    QCoro::Task<std::optional<service_module::SessionReleaseFailure>> releaseCaches() override;
};

// The POS module's screens for the other modules.
class POSUIServiceImpl : public service_module::POSUIService {};

// The POS module's services in DI: POSOpenService and POSUIService made on first use; GoodsRepository,
// MemberRepository, OrderRepository, PosStorageProvider, CommonRepository and CartLocalRepository
// made anew at each look-up.
struct POSServicesBinding {
    static void dependencies();
};

}  // namespace pos_module
