/*
 * Derives the rate per single foreign unit: rate "250" with magnifyNum 100 gives "2.5".
 */
#include "erp_module/src/entity/exchange_rate_entity.h"

#include "data_module/src/helper/algorithm_utils.h"
#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(ExchangeRateEntity)

std::string ExchangeRateEntity::effectiveRate() const {
    return data_module::pricingQuotient(rate, std::to_string(magnifyNum));
}

}  // namespace erp_module
