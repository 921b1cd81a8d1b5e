#pragma once

#include "service_module/src/user/open_user_permission_codes.h"

#include <QStringList>

#include <array>

namespace service_module {

// The signed-in user's permissions as other modules see them: one flag per code, true when the
// user's code list holds it. All false while no user is known.
struct OpenUserPermission {
#define SERVICE_MODULE_FIELD(name, code) bool name = false;
    SERVICE_MODULE_OPEN_USER_PERMISSIONS(SERVICE_MODULE_FIELD)
#undef SERVICE_MODULE_FIELD

    static constexpr std::size_t kCount = 101;
    // The codes in field order.
    static const std::array<const char*, kCount>& codes();

    // Codes not listed here (the user module's "sellInv_add" among them) change nothing.
    static OpenUserPermission fromCodes(const QStringList& userCodes);
    // The flag of a code; false for a code that is not one of the list.
    bool has(const QString& code) const;

    bool operator==(const OpenUserPermission&) const = default;
};

}  // namespace service_module
