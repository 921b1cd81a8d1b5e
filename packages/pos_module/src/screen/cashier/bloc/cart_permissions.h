#pragma once

namespace pos_module {

// What the signed-in user may do to a cart; nothing without a user service.
struct CartPermissions {
    bool changePrice = false;
    bool salesPerson = false;
    bool orderDate = false;
};
CartPermissions cartPermissions();

}  // namespace pos_module
