/*
 * Expands one macro list of names and codes three times, for the code array, the parsing and the
 * lookup, so that all three keep the same entries in the same order.
 */
#include "service_module/src/user/open_user_permission.h"

#include <QSet>

namespace service_module {

const std::array<const char*, OpenUserPermission::kCount>& OpenUserPermission::codes() {
#define SERVICE_MODULE_CODE(name, code) code,
    // kCount has to match the list: a longer list does not compile, a shorter one leaves null
    // pointers at the end.
    static const std::array<const char*, kCount> all{
        SERVICE_MODULE_OPEN_USER_PERMISSIONS(SERVICE_MODULE_CODE)};
#undef SERVICE_MODULE_CODE
    return all;
}

OpenUserPermission OpenUserPermission::fromCodes(const QStringList& userCodes) {
    const QSet<QString> held(userCodes.cbegin(), userCodes.cend());
    OpenUserPermission p;
#define SERVICE_MODULE_SET(name, code) p.name = held.contains(QStringLiteral(code));
    SERVICE_MODULE_OPEN_USER_PERMISSIONS(SERVICE_MODULE_SET)
#undef SERVICE_MODULE_SET
    return p;
}

bool OpenUserPermission::has(const QString& code) const {
// The second parameter is c because one called code would also replace the method's argument in
// the comparison.
#define SERVICE_MODULE_HAS(name, c) \
    if (code == QLatin1String(c)) return name;
    SERVICE_MODULE_OPEN_USER_PERMISSIONS(SERVICE_MODULE_HAS)
#undef SERVICE_MODULE_HAS
    return false;
}

}  // namespace service_module
