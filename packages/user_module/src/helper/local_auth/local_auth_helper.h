#pragma once

#include "user_module/src/helper/local_auth/biometric_service.h"

#include <QtGlobal>

#include <memory>
#include <optional>

namespace zq_storage_kit {
class KVStorageService;
}

namespace user_module {

// The key-value entries that bind a quick-login kind to one account of this device.
inline const QString kBiometricsAccountKey = QStringLiteral("biometrics_account");
inline const QString kGesturePointAccountKey = QStringLiteral("gesture_point_account");

// The one access to the platform's biometric service and to the quick-login bindings. One instance
// for the whole run (instance()); what the device offers is refreshed by loadBiometrics only.
class LocalAuthHelper {
public:
    explicit LocalAuthHelper(
        std::shared_ptr<BiometricService> service = std::make_shared<DesktopBiometricService>());

    // Created on first use over the desktop service.
    static LocalAuthHelper& instance();
    // Start-up (or a test) puts a helper over another service in its place.
    static void setInstance(std::shared_ptr<LocalAuthHelper> helper);
    // What the dashboards run at their start: loadBiometrics of the instance.
    static QCoro::Task<> init();

    // Face, fingerprint or strong; weak and iris alone do not count.
    static bool hasUsableKind(const std::vector<BiometricType>& kinds);
    // The SHA-256 of the pattern text as 64 lowercase hexadecimal characters.
    static QString patternDigest(const QString& pattern);

    bool supportBiometrics() const { return supportBiometrics_; }
    const std::vector<BiometricType>& enrolledBiometrics() const { return availableBiometrics_; }
    // The first enrolled kind, none before loading or without any.
    std::optional<BiometricType> firstBiometricType() const;

    // Logs "biometrics: canCheckBiometrics[<answer>] " at debug level.
    QCoro::Task<bool> canCheckBiometrics();
    QCoro::Task<std::vector<BiometricType>> availableBiometrics();
    // Refreshes supportBiometrics and the enrolled kinds; without a check the kinds keep what they held.
    QCoro::Task<> loadBiometrics();
    // A fresh answer, leaving the fields alone.
    QCoro::Task<bool> isBiometricUsable();

    // Asks the service to verify the user biometrically with the prompt text and the per-platform
    // prompts, unchanged: error dialogs shown, not sticky, a sensitive transaction, biometrics only.
    // True when the user passed; an error of the service reaches the caller as the left side.
    QCoro::Task<core_module::Either<BiometricPlatformError, bool>> authenticate(
        QString localizedReason, std::vector<AuthMessages> messages);
    // The check with the application's prompts. A platform error counts as a failed check; any
    // other exception of the service passes on.
    QCoro::Task<bool> authenticateWithMessages();
    // The prompts of authenticateWithMessages, in the current language.
    static std::vector<AuthMessages> quickLoginMessages();

    // The bindings, in the KVStorageService of DI.
    QCoro::Task<std::optional<qint64>> biometricsAccount();
    // None removes the entry.
    QCoro::Task<> saveBiometricsAccount(std::optional<qint64> userId);
    QCoro::Task<std::optional<qint64>> gesturePointUserId();
    // The stored "value": the pattern's digest, or the pattern itself in an entry of the earlier form.
    QCoro::Task<std::optional<QString>> gesturePointAccount();
    // Stores {"userId", "value": digest of the pattern}; none removes the entry. The pattern itself
    // is never stored.
    QCoro::Task<> saveGesturePointAccount(std::optional<qint64> userId, QString value);

    static AuthenticationOptions quickLoginOptions();
    const std::shared_ptr<BiometricService>& service() const { return service_; }

private:
    QCoro::Task<std::optional<std::pair<qint64, QString>>> readGestureEntry();

    std::shared_ptr<BiometricService> service_;
    bool supportBiometrics_ = false;
    std::vector<BiometricType> availableBiometrics_;
};

}  // namespace user_module
