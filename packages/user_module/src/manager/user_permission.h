#pragma once

#include "user_module/src/manager/user_permission_codes.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace service_module {
struct OpenUserPermission;
}

namespace user_module {

// The signed-in user's rights: one flag per known code, true when the user's code list holds the
// code exactly (letter case and blanks count). A snapshot: build a new one for every decision.
struct UserPermission {
#define USER_MODULE_PERMISSION_FIELD(flag, code, carried) bool flag = false;
    USER_MODULE_PERMISSIONS(USER_MODULE_PERMISSION_FIELD)
#undef USER_MODULE_PERMISSION_FIELD

    static constexpr std::size_t kCount = 104;
    // The codes in field order.
    static const std::array<const char*, kCount>& codes();

    // Codes the table does not name are ignored; order and duplicates do not matter.
    static UserPermission fromCodes(const std::vector<std::string>& userCodes);

    // The flags other modules may read; "sellInv_add", "sellInv_price" and "sellInv_pushETIMS" stay here.
    service_module::OpenUserPermission toOpen() const;

    bool operator==(const UserPermission&) const = default;
};

}  // namespace user_module
