/*
 * Applies the ERP codec macro to the reverse-geocode place record.
 */
#include "erp_module/src/entity/dorvantis_place_resp_data.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(DorvantisPlaceRespData)
}  // namespace erp_module
