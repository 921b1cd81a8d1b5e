/*
 * Reads the country id from the registered PosSession on each call, so nothing is cached here.
 */
#include "pos_module/src/repository/current_company_country.h"

#include "core_base/src/di/di.h"
#include "pos_module/src/repository/pos_session.h"

namespace pos_module {

int64_t currentCompanyCountryId() {
    const auto session = core_module::DI::tryGet<PosSession>();
    return session ? session->companyCountryId().value_or(0) : 0;
}

}  // namespace pos_module
