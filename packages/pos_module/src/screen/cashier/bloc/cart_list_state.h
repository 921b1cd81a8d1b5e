#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
class CartAggregate;
}

namespace pos_module {

// The cashier's cart as the screens see it, rebuilt from the cart after every change.
struct CartListState {
    PAVU_STATE(CartListState);
    PAVU_FIELD(core_module::QuantityElement, totalQuantity) = core_module::QuantityElement::from(0);
    PAVU_FIELD(int64_t, skuCount) = 0;
    PAVU_FIELD(std::vector<data_module::SkuItem>, items);
    PAVU_FIELD(std::string, totalAmount) = "0";
    PAVU_FIELD(std::optional<data_module::MemberEntity>, member);
    PAVU_FIELD(std::optional<std::string>, selectedUuid);
    PAVU_FIELD(std::optional<data_module::EmployeeEntity>, salesPerson);
    PAVU_FIELD(data_module::LocalDateTime, time) = data_module::localNow();
    PAVU_FIELD(std::string, note);

    // The cart's figures; the selection of the previous state when the cart has none.
    static CartListState fromCart(const data_module::CartAggregate& cart, const CartListState& previous);

    // Over every field, as equality.
    std::size_t hash() const;
    QString toString() const;
};

}  // namespace pos_module
