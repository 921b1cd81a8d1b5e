/*
 * Looks the session up in DI at each call and caches nothing, so a later sign-in or change of
 * store shows at once.
 */
#include "pos_module/src/repository/pos_session_ids.h"

#include "core_base/src/di/di.h"
#include "pos_module/src/repository/pos_session.h"

namespace pos_module {

int64_t sessionStoreId() {
    const auto session = core_module::DI::tryGet<PosSession>();
    return session ? session->storeId() : 0;
}

std::string sessionCompanyId() {
    const auto session = core_module::DI::tryGet<PosSession>();
    return session ? session->companyId() : std::string();
}

}  // namespace pos_module
