/*
 * Turns a user's code strings into flags by way of one macro table, from which the search index,
 * the code list and the copy for other modules are all generated. fromCodes finds each code in the
 * sorted index and raises the flag through a pointer to member; toOpen then passes on the flags
 * that the table marks for it.
 */
#include "user_module/src/manager/user_permission.h"

#include "service_module/src/user/open_user_permission.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace user_module {

namespace {

using UserPermissionFlag = bool UserPermission::*;
using UserPermissionEntry = std::pair<std::string_view, UserPermissionFlag>;

// The table sorted by code, so that a list of a few hundred codes is read with binary searches
// and no allocation: readers build a permission afresh for every decision.
const std::array<UserPermissionEntry, UserPermission::kCount>& userPermissionIndex() {
    // A local static, so the table is built and sorted once, on the first call, and C++ makes that
    // initialisation thread-safe.
    static const auto index = [] {
#define USER_MODULE_PERMISSION_ENTRY(flag, code, carried) UserPermissionEntry{code, &UserPermission::flag},
        // kCount must match the table: more rows do not compile, and fewer would leave entries
        // with an empty code and a null member pointer.
        std::array<UserPermissionEntry, UserPermission::kCount> entries{
            USER_MODULE_PERMISSIONS(USER_MODULE_PERMISSION_ENTRY)};
#undef USER_MODULE_PERMISSION_ENTRY
        std::sort(
            entries.begin(), entries.end(),
            [](const UserPermissionEntry& a, const UserPermissionEntry& b) { return a.first < b.first; });
        return entries;
    }();
    return index;
}

}  // namespace

const std::array<const char*, UserPermission::kCount>& UserPermission::codes() {
#define USER_MODULE_PERMISSION_CODE(flag, code, carried) code,
    static const std::array<const char*, kCount> all{USER_MODULE_PERMISSIONS(USER_MODULE_PERMISSION_CODE)};
#undef USER_MODULE_PERMISSION_CODE
    return all;
}

UserPermission UserPermission::fromCodes(const std::vector<std::string>& userCodes) {
    const auto& index = userPermissionIndex();
    UserPermission permission;
    for (const auto& code : userCodes) {
        const auto it =
            std::lower_bound(index.begin(), index.end(), std::string_view(code),
                             [](const UserPermissionEntry& e, std::string_view c) { return e.first < c; });
        // lower_bound gives the first entry not below the code, which need not be equal: with "a"
        // and "c" in the table, "b" lands on "c". Hence the comparison.
        if (it != index.end() && it->first == code) permission.*(it->second) = true;
    }
    return permission;
}

service_module::OpenUserPermission UserPermission::toOpen() const {
    service_module::OpenUserPermission open;
// The table's third column, yes or no, is pasted onto the macro name. A yes row becomes an
// assignment, a no row nothing, and another word does not compile.
#define USER_MODULE_PERMISSION_CARRY_yes(flag) open.flag = flag;
#define USER_MODULE_PERMISSION_CARRY_no(flag)
#define USER_MODULE_PERMISSION_CARRY(flag, code, carried) USER_MODULE_PERMISSION_CARRY_##carried(flag)
    USER_MODULE_PERMISSIONS(USER_MODULE_PERMISSION_CARRY)
#undef USER_MODULE_PERMISSION_CARRY
#undef USER_MODULE_PERMISSION_CARRY_no
#undef USER_MODULE_PERMISSION_CARRY_yes
    return open;
}

}  // namespace user_module
