/*
 * Asks the registered source anew on each call and keeps nothing here; a missing source, company
 * or flag each ends in 0.
 */
#include "erp_module/src/config/current_company.h"

#include "core_base/src/di/di.h"
#include "data_module/src/entity/company_entity.h"

namespace erp_module {

int64_t currentCompanyMultiCurrency() {
    const auto source = core_module::DI::tryGet<CurrentCompanySource>();
    if (!source) return 0;
    const auto company = source->currentCompany();
    if (!company || !company->multiCurrency) return 0;
    return *company->multiCurrency;
}

}  // namespace erp_module
