/*
 * Defines the JSON codec of DorvantisPlaceRespData through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/dorvantis_place_resp_data.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(DorvantisPlaceRespData)
}  // namespace erp_module
