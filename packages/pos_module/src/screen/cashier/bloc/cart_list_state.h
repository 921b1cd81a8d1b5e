#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/member_entity.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace data_module {
class CartAggregate;
}

namespace pos_module {

// The cashier's cart as the screens see it, rebuilt from the cart after every change.
struct CartListState {
    core_module::QuantityElement totalQuantity = core_module::QuantityElement::from(0);
    int64_t skuCount = 0;
    std::vector<data_module::SkuItem> items;
    std::string totalAmount = "0";
    std::optional<data_module::MemberEntity> member;
    std::optional<std::string> selectedUuid;
    std::optional<data_module::EmployeeEntity> salesPerson;
    data_module::LocalDateTime time = data_module::localNow();
    std::string note;

    // The cart's figures; the selection of the previous state when the cart has none.
    static CartListState fromCart(const data_module::CartAggregate& cart, const CartListState& previous);

    // The property list: equality and hash go over it, in this order.
    auto props() const {
        return std::tie(totalQuantity, skuCount, items, totalAmount, member, selectedUuid, salesPerson, time,
                        note);
    }
    bool operator==(const CartListState& other) const { return props() == other.props(); }
    std::size_t hash() const;
    QString toString() const;
};

}  // namespace pos_module
