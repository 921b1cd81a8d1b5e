#pragma once

#include "data_module/src/db/table/app/cart_table.h"
#include "pos_module/src/screen/settlement/checkout_record.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>

namespace pos_module {

// The sale a cart's checkout takes, kept in the cart's row of the user database: every file of the
// checkout record may be damaged at once, and the cart still names its sale. Carts are the cart
// manager's (its store and cashier); a key that is none of its carts has no row.

// Written in the step that starts the checkout: done once written or when the key has no stored
// cart; failed when the database refuses it.
QCoro::Task<CheckoutStepResult> markCheckoutCart(std::string key, data_module::CartCheckoutMark mark);

// The mark of the cart of that key; none without one or when it can't be read.
QCoro::Task<std::optional<data_module::CartCheckoutMark>> checkoutCartMark(std::string key);

}  // namespace pos_module
