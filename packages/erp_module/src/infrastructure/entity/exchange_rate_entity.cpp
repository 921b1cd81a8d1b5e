/*
 * Computes the rate for one currency unit: rate "650" with magnifyNum 100 gives "6.5".
 */
#include "erp_module/src/infrastructure/entity/exchange_rate_entity.h"

#include "data_module/src/helper/algorithm_utils.h"

namespace erp_module {

std::string ExchangeRateEntity::effectiveRate() const {
    return data_module::pricingQuotient(rate, std::to_string(magnifyNum));
}

}  // namespace erp_module
