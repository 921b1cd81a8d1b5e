#include "user_module/src/application/login_manager/login_manager_state.h"

namespace user_module {

namespace {
QString loginManagerFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
}  // namespace

QString biometricTypeName(std::optional<BiometricType> type) {
    if (!type) return QStringLiteral("null");
    switch (*type) {
        case BiometricType::face:
            return QStringLiteral("BiometricType.face");
        case BiometricType::fingerprint:
            return QStringLiteral("BiometricType.fingerprint");
        case BiometricType::iris:
            return QStringLiteral("BiometricType.iris");
        case BiometricType::weak:
            return QStringLiteral("BiometricType.weak");
        case BiometricType::strong:
            return QStringLiteral("BiometricType.strong");
    }
    return QStringLiteral("null");
}

QString LoginManagerState::toString() const {
    return QStringLiteral("LoginManagerState(fingerprint: ") + loginManagerFlag(fingerprint) +
           QStringLiteral(", supportBiometrics: ") + loginManagerFlag(supportBiometrics) +
           QStringLiteral(", biometricType: ") + biometricTypeName(biometricType) +
           QStringLiteral(", gesturePoint: ") + loginManagerFlag(gesturePoint) + QLatin1Char(')');
}

}  // namespace user_module
