#pragma once

namespace service_module {

enum class PasswordExpiryReminderType { none, expireSoon, initialPassword, expiredNotForced, expired };

// What the sign-in flow tells the user about the password's age.
struct PasswordExpiryReminder {
    PasswordExpiryReminderType type = PasswordExpiryReminderType::none;
    int remainingDays = 0;
    int overdueDays = 0;

    // Absent flags count as false, absent day counts as 0.
    static PasswordExpiryReminder fromInfo(bool forceChange, bool expireSoon, bool expired, int overdueDays,
                                           int remainingDays);

    bool operator==(const PasswordExpiryReminder&) const = default;
};

}  // namespace service_module
