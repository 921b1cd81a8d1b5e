#pragma once

#include "service_module/src/model/password_expiry_reminder.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <optional>

namespace user_module {

// The user module's side of UserOpenService: read-outs of the signed-in session held by
// UserManager, taken from DI at each call, and the two ways out of a session.
class UserOpenServiceImpl : public service_module::UserOpenService {
public:
    struct Options {
        zq_extensions_kit::DebounceTimerFactory timers;  // the wait of "Change Now"; empty: Qt timers
    };
    explicit UserOpenServiceImpl(Options options = {}) : options_(std::move(options)) {}

    service_module::OpenUserPermission permission() const override;
    service_module::OpenUser openUser() const override;
    // 0 while nobody is signed in.
    qint64 userId() const override;
    QString storeName() const override;
    QString phone() const override { return phoneNumber(); }
    QString mail() const override { return currentUserEmail(); }
    QString userName() const override { return currentUserName(); }
    QString createTime() const override;
    QString salesmanId() const override;
    QCoro::Task<std::vector<service_module::OpenCountry>> getCountries() override;
    // Through UserRepository::listUserCompanies (from DI, else its own).
    QCoro::Task<core_module::Either<QString, std::vector<service_module::OpenCompany>>> userCompanies()
        override;
    // SyncEnterpriseCompanyApplicationUserinfoMessage to the sync worker in DI.
    QCoro::Task<bool> syncUserData() override;
    // The chosen company and application into "login_cache" (user_open_service_login_cache.cpp).
    QCoro::Task<> updateLoginCache() override;
    // The user's information for the chosen company into the session and "userInfo".
    QCoro::Task<> syncUserInfo() override;

    // The POS dashboard's store operations (user_open_service_store.cpp).
    std::vector<service_module::OpenStore> openStores() const override;
    qint64 enterpriseId() const override;
    QCoro::Task<> switchStore(service_module::OpenStore store) override;
    QCoro::Task<> reportPosDevice() override;

    QString currentUserEmail() const override;
    QString currentUserName() const override;
    std::optional<QString> currentCompanyName() const override;
    // The headImg of UserManager's user information.
    std::optional<QString> headImg() const override;
    // The isOnboarding of UserManager's user information.
    std::optional<qint64> isOnboarding() const override;
    // LocalAuthHelper::init: the device's biometric capabilities.
    QCoro::Task<> checkBiometrics() override;
    // The phone of the user record in the user information; empty without it.
    QString phoneNumber() const;

    // Forgets the user of the last password-expiry check, then logs out keeping the user row.
    QCoro::Task<> logoutCurrentUser() override;
    // Logs "403 退出登录", forgets the checked user and logs out deleting the user row.
    QCoro::Task<> on403() override;
    // The silent check of the AppUpgradeBloc in DI (none registered: nothing to wait for).
    QCoro::Task<> startUpgradeCheck() override;
    QWidget* modifyPasswordPage() override;

    // Once per user and sign-in, after a password or token sign-in: waits for a running upgrade
    // check, asks the server and shows the reminder or forced change (through the
    // PasswordExpiryPresenter in DI, else the application's). Completes when the dialog closed.
    QCoro::Task<> checkPasswordExpiry() override;
    // The server's password-expiry answer as a reminder; none when the request failed or had no
    // information.
    QCoro::Task<service_module::PasswordExpiryReminder> loadPasswordExpiryReminder();

    // The user for whom the password-expiry check last found something to show.
    const std::optional<qint64>& expiryCheckedUserId() const { return expiryCheckedUserId_; }
    void setExpiryCheckedUserId(std::optional<qint64> userId) { expiryCheckedUserId_ = userId; }

private:
    QCoro::Task<> showPasswordExpiry(service_module::PasswordExpiryReminder reminder);

    Options options_;
    std::optional<qint64> expiryCheckedUserId_;
};

}  // namespace user_module
