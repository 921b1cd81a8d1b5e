/*
 * Builds a GoodsBatchEntity from a BatchEntity through JSON, so only values under keys both sides
 * know carry over.
 */
#include "erp_module/src/infrastructure/entity/goods_batch_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"
#include "erp_module/src/infrastructure/entity/batch_entity.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(GoodsBatchEntity)

GoodsBatchEntity GoodsBatchEntity::fromBatch(const BatchEntity& chosen) {
    return fromJson(chosen.toJson());
}

}  // namespace erp_module
