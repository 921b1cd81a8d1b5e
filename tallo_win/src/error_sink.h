#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

namespace tallo_win {

// Thrown by the permission request after it has told the user which permission is missing;
// the sink neither logs nor reports it.
class PermissionDeniedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one sink of uncaught errors: the log once an AppLogger is registered, always the crash
// providers.
void reportUncaughtError(std::exception_ptr error, const std::optional<QString>& stackTrace = std::nullopt);

// Runs the task in the guarded scope: whatever it throws reaches reportUncaughtError. Not waited for.
void runGuarded(std::function<QCoro::Task<>()> body);

}  // namespace tallo_win
