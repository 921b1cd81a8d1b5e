/*
 * Gathers the codecs of the records nested in recognised goods, so that the goods entity's own
 * source defines only the outer types.
 */
#include "erp_module/src/entity/rariz_uzive_goods_data.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(RarizUzivePriceData)
PAVU_DEFINE_ERP_ENTITY(RarizUziveMultiUnitData)
PAVU_DEFINE_ERP_ENTITY(RarizUziveGoodUnitData)
PAVU_DEFINE_ERP_ENTITY(RarizUziveSkuData)
PAVU_DEFINE_ERP_ENTITY(RarizUziveCategoryData)
PAVU_DEFINE_ERP_ENTITY(RarizUziveBrandData)

}  // namespace erp_module
