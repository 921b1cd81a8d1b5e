/*
 * Builds SkuEntity's codec and adjusts both directions: reading derives the tax selection from the
 * source map.
 */
#include "erp_module/src/infrastructure/entity/sku_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"
#include "erp_module/src/infrastructure/entity/sale_tax_selection_entry.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(SkuEntity)

void SkuEntity::afterRead(SkuEntity& sku, const Json& map) {
    sku.saleTaxSelectionData = saleTaxSelectionEntry(map);
}

// Sets these three keys from the members' own toJson, replacing whatever the map held under them.
void SkuEntity::afterWrite(Json& map) const {
    map["stock"] = stock.toJson();
    map["totalStock"] = totalStock.toJson();
    map["count"] = count.toJson();
}

}  // namespace erp_module
