/*
 * Defines the SKU codec and its two hooks, one taking the tax selection from the raw map, one
 * adding the quantities.
 */
#include "erp_module/src/entity/sku_entity.h"

#include "erp_module/src/entity/sale_tax_selection_entry.h"
#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(SkuEntity)

void SkuEntity::afterRead(SkuEntity& sku, const Json& map) {
    sku.saleTaxSelectionData = saleTaxSelectionEntry(map);
}

// Uses the fields' own key names, so values already under these keys are replaced.
void SkuEntity::afterWrite(Json& map) const {
    map["stock"] = stock.toJson();
    map["totalStock"] = totalStock.toJson();
    map["count"] = count.toJson();
}

}  // namespace erp_module
