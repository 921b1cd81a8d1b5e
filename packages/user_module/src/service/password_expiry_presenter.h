#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace user_module {

// Shows the password-expiry dialogs. The application's draws them; tests put their own in DI
// (registered as PasswordExpiryPresenter) to see what would be shown and to answer it.
class PasswordExpiryPresenter {
public:
    virtual ~PasswordExpiryPresenter() = default;

    // The reminder with "Later" and "Change Now"; true when closed with "Change Now".
    virtual QCoro::Task<bool> showReminder(QString title, QString message);
    // The change that cannot be put off (initial or expired password); completes when it closed.
    virtual QCoro::Task<> showForceChangePassword(QString title, QString message);
};

}  // namespace user_module
