/*
 * Defines the delivery order records and turns a sales order's header into a delivery's by copying
 * fields position by position at compile time.
 */
#include "erp_module/src/entity/delivery_info_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"
#include "zq_json_kit/src/field_walk.h"

#include <utility>

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(DeliveryInfoEntity)
PAVU_DEFINE_ERP_ENTITY(DeliveryStatEntity)
PAVU_DEFINE_ERP_ENTITY(DeliveryInfoForm)

// Both records open with the one list of header fields: the first fields stand at the same places.
DeliveryInfoForm DeliveryInfoForm::fromSaleRecord(const SaleRecordEntity& record) {
    DeliveryInfoForm form;
    // Runs over every field of SaleRecordEntity, so each needs a counterpart at the same index;
    // the delivery's later fields keep their initial values.
    [&]<int... I>(std::integer_sequence<int, I...>) {
        const auto copy = [&]<int J>(zq_json_kit::FieldIndex<J> index) {
            constexpr auto to = DeliveryInfoForm::pavuField(zq_json_kit::FieldIndex<J>{});
            constexpr auto from = SaleRecordEntity::pavuField(zq_json_kit::FieldIndex<J>{});
            // Reordering or inserting a field in one record alone stops the build here instead of
            // copying values under the wrong key.
            static_assert(to.key == from.key);
            (void)index;
            form.*to.member = record.*from.member;
        };
        (copy(zq_json_kit::FieldIndex<I>{}), ...);
    }
    (std::make_integer_sequence<int, zq_json_kit::fieldCount<SaleRecordEntity>()>{});
    return form;
}

}  // namespace erp_module
