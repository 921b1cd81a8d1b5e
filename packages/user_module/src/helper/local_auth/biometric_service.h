#pragma once

#include "core_base/src/base/either.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace user_module {

enum class BiometricType { face, fingerprint, iris, weak, strong };

// The options of one check, as the quick sign-in asks for them.
struct AuthenticationOptions {
    bool useErrorDialogs = true;
    bool stickyAuth = false;
    bool sensitiveTransaction = true;
    bool biometricOnly = true;
    bool operator==(const AuthenticationOptions&) const = default;
};

// Per-platform prompt texts, handed to the service unchanged.
struct AuthMessages {
    QString platform;                                  // "android", "ios", "windows"
    std::vector<std::pair<QString, QString>> entries;  // prompt name, text
    bool operator==(const AuthMessages&) const = default;
};

// An error of the platform's service (no hardware, nothing enrolled, locked out ...).
struct BiometricPlatformError {
    std::string code;
    std::string message;
    bool operator==(const BiometricPlatformError&) const = default;
};

inline constexpr const char* kBiometricNotAvailable = "NotAvailable";

// The operating system's biometric authentication service.
class BiometricService {
public:
    virtual ~BiometricService() = default;

    virtual QCoro::Task<bool> canCheckBiometrics() = 0;
    virtual QCoro::Task<std::vector<BiometricType>> getAvailableBiometrics() = 0;
    // True when the user passed; false when refused or cancelled; the left side for an error of
    // the platform's service.
    virtual QCoro::Task<core_module::Either<BiometricPlatformError, bool>> authenticate(
        QString localizedReason, std::vector<AuthMessages> messages, AuthenticationOptions options) = 0;
};

// A computer without a biometric reader: it cannot check, has nothing enrolled, and a
// biometric-only check fails with NotAvailable.
class DesktopBiometricService : public BiometricService {
public:
    QCoro::Task<bool> canCheckBiometrics() override;
    QCoro::Task<std::vector<BiometricType>> getAvailableBiometrics() override;
    QCoro::Task<core_module::Either<BiometricPlatformError, bool>> authenticate(
        QString localizedReason, std::vector<AuthMessages> messages, AuthenticationOptions options) override;
};

}  // namespace user_module
