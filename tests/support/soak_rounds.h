#pragma once

#include <QtGlobal>

// The soaks run a short form in the default test run; scripts/soak asks for the long one
// through PAVU_SOAK_ROUNDS.
namespace pavu_test {

inline int soakRounds(int shortForm) {
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("PAVU_SOAK_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : shortForm;
}

}  // namespace pavu_test
