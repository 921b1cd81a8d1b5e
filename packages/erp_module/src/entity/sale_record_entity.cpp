/*
 * Holds the entity definitions of the sales header and the related-document record, and derives
 * the shipping progress of a list row.
 */
#include "erp_module/src/entity/sale_record_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(SaleRecordEntity)
PAVU_DEFINE_ERP_ENTITY(SaleRelationEntity)

int64_t shippingProgressOf(const SaleRecordEntity& record) {
    // A sent value wins even when it is 0, so an approved record with ment 0 shows 0, not 4.
    if (record.ment) return *record.ment;
    return record.examine.value_or(false) ? 4 : 0;
}

}  // namespace erp_module
