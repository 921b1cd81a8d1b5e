#pragma once

#include <optional>

namespace user_module {

// The steps of the sign-up page, in order (indices 0, 1, 2).
enum class SignUpStep { createAccount, personalProfile, companyInfo };

// The step after; none after companyInfo.
std::optional<SignUpStep> signUpStepAfter(SignUpStep step);
// The step before; none before createAccount.
std::optional<SignUpStep> signUpStepBefore(SignUpStep step);
// An index that no step has gives createAccount.
SignUpStep signUpStepAt(int index);
const char* signUpStepName(SignUpStep step);

}  // namespace user_module
