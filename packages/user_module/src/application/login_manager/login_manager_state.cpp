/*
 * Builds the text form of the login manager's state, handing stateText a converter so that the
 * optional biometric kind is written by name.
 */
#include "user_module/src/application/login_manager/login_manager_state.h"

#include "core_base/src/bloc/state_text.h"

namespace user_module {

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
    // Reached only by a value outside the enumerators; with no default above, a compiler can warn
    // when a new kind lacks its case.
    return QStringLiteral("null");
}

QString LoginManagerState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{
                   [](const std::optional<BiometricType>& type) { return biometricTypeName(type); }});
}

}  // namespace user_module
