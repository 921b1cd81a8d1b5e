#pragma once

#include "core_base/src/bloc/bloc.h"
#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/pricing/cart_aggregate.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

// The lines of the ERP cart list with their totals. Every emitted state is a new one, also when
// nothing changed.
struct CartListState {
    std::vector<SkuItem> items;
    int64_t itemCount = 0;
    core_module::QuantityElement totalQuantity;
    std::string totalPrice = "0";

    bool operator==(const CartListState&) const { return false; }
};

// The bloc works on its own copy of the lines: the caller's list is never edited.
struct CartListInitialEvent {
    std::vector<SkuItem> items;
};
struct CartListRemoveIndexItem {
    std::size_t index = 0;
};
// A quantity of 0 or less removes the line.
struct CartListUpdateSkuQuantity {
    std::size_t index = 0;
    core_module::QuantityElement quantity;
};
struct CartListUpdateIndexSkuItem {
    std::size_t index = 0;
    SkuItem skuItem;
};

using CartListEvent = std::variant<CartListInitialEvent, CartListRemoveIndexItem, CartListUpdateSkuQuantity,
                                   CartListUpdateIndexSkuItem>;

// The ERP cart list's state holder (the cashier's cart has its own of this name). An index past
// the last line changes nothing; the state is emitted all the same.
class CartListBloc : public core_module::Bloc<CartListEvent, CartListState> {
public:
    CartListBloc();

    const CartAggregate& cart() const { return cart_; }

private:
    void emitCart();

    CartAggregate cart_;
};

}  // namespace erp_module
