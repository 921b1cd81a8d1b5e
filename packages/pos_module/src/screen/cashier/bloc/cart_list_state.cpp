/*
 * Builds the cart state from the cart aggregate and gives it a hash and a log text. The hash runs
 * over the tied state fields, with the overloads at the top supplying the hashes of entity types.
 * Each overload sits in the namespace of its argument type, where argument-dependent lookup can
 * find it.
 */
#include "pos_module/src/screen/cashier/bloc/cart_list_state.h"

#include "core_base/src/bloc/state_text.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "pos_module/src/screen/cart/cart_operations.h"
#include "pos_module/src/screen/property_list.h"
#include "zq_json_kit/src/state_field_key.h"

namespace data_module {

// What the cart state hashes of its entities; each agrees with the entity's equality.
std::size_t propertyHashOfCustom(const SkuItem& line) {
    // A subset of the line's fields is enough: equal lines must hash alike, while different lines
    // may collide. A field that equality ignores must not be added here.
    std::size_t seed = std::hash<std::string>{}(line.uuid);
    seed = pos_module::propertyHashCombine(seed, std::hash<int64_t>{}(line.id));
    seed = pos_module::propertyHashCombine(seed, std::hash<int64_t>{}(line.quantity.value));
    // Prices are hashed as text, so "1.0" and "1.00" count as different values.
    seed = pos_module::propertyHashCombine(seed, std::hash<std::string>{}(line.originPrice));
    return pos_module::propertyHashCombine(seed, pos_module::propertyHashOf(line.changedPrice));
}

std::size_t propertyHashOfCustom(const MemberEntity& member) {
    return pos_module::propertyHashCombine(pos_module::propertyHashOf(member.id),
                                           std::hash<std::string>{}(member.name));
}

std::size_t propertyHashOfCustom(const EmployeeEntity& employee) {
    return std::hash<int64_t>{}(employee.id);  // employees are equal by id
}

}  // namespace data_module

namespace core_module {

std::size_t propertyHashOfCustom(const QuantityElement& quantity) {
    return std::hash<int64_t>{}(quantity.value);
}

}  // namespace core_module

namespace pos_module {

CartListState CartListState::fromCart(const data_module::CartAggregate& cart, const CartListState& previous) {
    CartListState state;
    state.totalQuantity = cart::totalQuantity(cart);
    // Counts lines, not units: two lines of three pieces each give 2.
    state.skuCount = static_cast<int64_t>(cart.items.size());
    state.items = cart.items;
    state.totalAmount = cart.totalAmount();
    state.member = cart.member;
    // With no selection in the cart and "a" selected before, "a" stays selected; a selection in
    // the cart wins.
    state.selectedUuid = cart.selectedItemUuid ? cart.selectedItemUuid : previous.selectedUuid;
    state.salesPerson = cart.salesPerson;
    state.time = cart.time;
    state.note = cart.note;
    return state;
}

std::size_t CartListState::hash() const {
    return propertyHash(zq_json_kit::stateFieldsTie(*this));
}

QString CartListState::toString() const {
    // a cart of many lines stays one short log line: the lines by their count
    return core_module::stateText(
        *this, core_module::StateWords{[](const std::vector<data_module::SkuItem>& lines) {
                                           return QStringLiteral("%1 lines").arg(lines.size());
                                       },
                                       [](const data_module::LocalDateTime& time) {
                                           return QString::fromStdString(data_module::localIsoText(time));
                                       }});
}

}  // namespace pos_module
