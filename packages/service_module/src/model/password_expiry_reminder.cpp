/*
 * Reduces the expiry flags to one reminder by testing them in a fixed order: a forced change
 * outranks an expired password, which outranks one that expires soon.
 */
#include "service_module/src/model/password_expiry_reminder.h"

namespace service_module {

PasswordExpiryReminder PasswordExpiryReminder::fromInfo(bool forceChange, bool expireSoon, bool expired,
                                                        int overdueDays, int remainingDays) {
    using Type = PasswordExpiryReminderType;
    if (forceChange) return {expired ? Type::expired : Type::initialPassword, 0, 0};
    // Three overdue days give {expiredNotForced, 0, 3}, even when expireSoon is set too.
    if (expired) return {Type::expiredNotForced, 0, overdueDays};
    if (expireSoon) return {Type::expireSoon, remainingDays, 0};
    return {Type::none, 0, 0};
}

}  // namespace service_module
