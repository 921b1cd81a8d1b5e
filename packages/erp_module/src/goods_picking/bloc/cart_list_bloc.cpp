/*
 * Turns each cart list event into an edit of the bloc's own CartAggregate, then emits a state
 * built entirely from that aggregate. Because emitCart carries nothing over from the previous
 * state, lines, count, quantity and price agree with each other. The edit must come before
 * emitCart, which only reads.
 */
#include "erp_module/src/goods_picking/bloc/cart_list_bloc.h"

namespace erp_module {

CartListBloc::CartListBloc() : Bloc(CartListState{}) {
    on<CartListInitialEvent>([this](const CartListInitialEvent& event) {
        cart_.replaceAll(event.items);
        emitCart();
    });
    on<CartListRemoveIndexItem>([this](const CartListRemoveIndexItem& event) {
        cart_.removeIndexItem(event.index);
        emitCart();
    });
    on<CartListUpdateSkuQuantity>([this](const CartListUpdateSkuQuantity& event) {
        cart_.updateQuantity(event.index, event.quantity);
        emitCart();
    });
    on<CartListUpdateIndexSkuItem>([this](const CartListUpdateIndexSkuItem& event) {
        cart_.updateIndexSkuItem(event.index, event.skuItem);
        emitCart();
    });
}

void CartListBloc::emitCart() {
    emit({.items = cart_.skuList(),
          .itemCount = int64_t(cart_.skuList().size()),
          .totalQuantity = cart_.skuQuantity(),
          .totalPrice = cart_.totalPrice()});
}

}  // namespace erp_module
