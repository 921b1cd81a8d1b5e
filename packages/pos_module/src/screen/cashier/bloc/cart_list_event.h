/*
 * Carries what a screen asks of the cart list as plain values, one struct per request, gathered in
 * a single variant so that one handler can dispatch on the type held. Events without fields say
 * everything by their type. A new event must also be added to the variant, or it cannot be sent as
 * a CartListEvent.
 */
#pragma once

#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/member_entity.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace data_module {
// A forward declaration is enough, as the events hold this type just through shared pointers.
struct PromotionAction;
}

namespace pos_module {

// The cart hot keys, in this order.
enum class CartKeyboardAction { increaseQty, decreaseQty, deleteProduct, checkout };

// First in the variant, so a default-constructed CartListEvent holds this one.
struct CartListInitialEvent {};
struct CartListAddSkuItemEvent {
    data_module::SkuItem sku;
};
struct CartListBatchSkuItemsEvent {
    int64_t goodsId = 0;
    std::vector<data_module::SkuItem> items;
    bool replace = false;
};
struct CartListClearAllSku {};
struct CartListDeleteSkuItem {
    int64_t index = 0;
};
struct CartListEditSkuItem {
    int64_t index = 0;
    data_module::SkuItem sku;
};
struct CartListCheckout {};
struct CartListUpdateEvent {};
struct CartListMemberEvent {
    data_module::MemberEntity member;
};
struct CartListRemoveMember {};
// Copies of the event share the promotion objects, which are const, instead of duplicating them.
struct CartListSkuPromotion {
    int64_t index = 0;
    std::vector<std::shared_ptr<const data_module::PromotionAction>> promotions;
};
// Same payload as CartListAddSkuItemEvent, but a type of its own so that a handler can tell the
// two apart.
struct CartListAddScanSkuItem {
    data_module::SkuItem sku;
};
struct CartListUpdateIndexSelectedItem {
    int64_t index = 0;
};
struct CartListScanCodeEvent {
    std::string code;
};
// None removes the salesperson.
struct CartListSalesPersonEvent {
    std::optional<data_module::EmployeeEntity> salesPerson;
};
struct CartListTimeEvent {
    data_module::LocalDateTime time;
};
// "" removes the note.
struct CartListAddNoteEvent {
    std::string note;
};
struct CartListUpdateServerTimeEvent {
    data_module::LocalDateTime time;
};
struct CartListKeyboardActionEvent {
    CartKeyboardAction action = CartKeyboardAction::increaseQty;
};

using CartListEvent =
    std::variant<CartListInitialEvent, CartListAddSkuItemEvent, CartListBatchSkuItemsEvent,
                 CartListClearAllSku, CartListDeleteSkuItem, CartListEditSkuItem, CartListCheckout,
                 CartListUpdateEvent, CartListMemberEvent, CartListRemoveMember, CartListSkuPromotion,
                 CartListAddScanSkuItem, CartListUpdateIndexSelectedItem, CartListScanCodeEvent,
                 CartListSalesPersonEvent, CartListTimeEvent, CartListAddNoteEvent,
                 CartListUpdateServerTimeEvent, CartListKeyboardActionEvent>;

}  // namespace pos_module
