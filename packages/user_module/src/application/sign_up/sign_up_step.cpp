/*
 * Moves between sign-up steps by arithmetic on the enum's underlying values, so the enumerators
 * must stay consecutive from createAccount = 0 to companyInfo = 2.
 */
#include "user_module/src/application/sign_up/sign_up_step.h"

namespace user_module {

std::optional<SignUpStep> signUpStepAfter(SignUpStep step) {
    if (step == SignUpStep::companyInfo) return std::nullopt;
    return static_cast<SignUpStep>(static_cast<int>(step) + 1);
}

std::optional<SignUpStep> signUpStepBefore(SignUpStep step) {
    if (step == SignUpStep::createAccount) return std::nullopt;
    return static_cast<SignUpStep>(static_cast<int>(step) - 1);
}

SignUpStep signUpStepAt(int index) {
    // The range is checked before the cast: 1 gives personalProfile, while -1 and 3 fall back to
    // createAccount.
    if (index < 0 || index > static_cast<int>(SignUpStep::companyInfo)) return SignUpStep::createAccount;
    return static_cast<SignUpStep>(index);
}

const char* signUpStepName(SignUpStep step) {
    switch (step) {
        case SignUpStep::createAccount:
            return "createAccount";
        case SignUpStep::personalProfile:
            return "personalProfile";
        case SignUpStep::companyInfo:
            return "companyInfo";
    }
    // Reached just for a value that matches no enumerator.
    return "createAccount";
}

}  // namespace user_module
