#pragma once

#include <variant>

namespace data_module {

// No cart line or SKU answers the choice (a combination no published SKU has, an index past the end).
struct CartItemNotFound {
    bool operator==(const CartItemNotFound&) const = default;
};

// The quantity to add is not above 0, or serial goods have no serial chosen.
struct QuantityException {
    bool operator==(const QuantityException&) const = default;
};

// The goods data cannot make a cart line: goods, SKU, their ids or the SKU's unit are missing.
struct GoodsException {
    bool operator==(const GoodsException&) const = default;
};

// The failure side of the point-of-sale domain operations; screens turn it into a message.
using DomainException = std::variant<CartItemNotFound, QuantityException, GoodsException>;

}  // namespace data_module
