/*
 * Converts a chosen batch into a goods line's batch through its JSON form, so the two types meet
 * by key name.
 */
#include "erp_module/src/entity/goods_batch_entity.h"

#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(GoodsBatchEntity)

GoodsBatchEntity GoodsBatchEntity::fromBatch(const BatchEntity& chosen) {
    return fromJson(chosen.toJson());
}

}  // namespace erp_module
