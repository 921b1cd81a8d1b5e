/*
 * Expands the entity definition macro for both records sharing the country key list.
 */
#include "erp_module/src/entity/country_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CountryEntity)
PAVU_DEFINE_ERP_ENTITY(DistrictModel)
}  // namespace erp_module
