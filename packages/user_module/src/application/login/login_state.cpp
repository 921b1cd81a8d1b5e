/*
 * Gives the sign-in steps their order and names, and turns a LoginState into log text. The text is
 * built from a copy whose password is already masked, with the step and method written through
 * their name functions.
 */
#include "user_module/src/application/login/login_state.h"

#include "core_base/src/bloc/state_text.h"

#include <nlohmann/json.hpp>

namespace user_module {

LoginStepper loginStepperSuccessor(LoginStepper step) {
    switch (step) {
        case LoginStepper::initial:
            return LoginStepper::enterprise;
        case LoginStepper::enterprise:
            return LoginStepper::company;
        case LoginStepper::company:
            return LoginStepper::application;
        case LoginStepper::application:
            return LoginStepper::store;
        case LoginStepper::store:
        case LoginStepper::completed:
            return LoginStepper::completed;
    }
    // Reached only by a value outside the enumerators; it ends the walk, whereas loginStepperName
    // falls back to "initial".
    return LoginStepper::completed;
}

const char* loginStepperName(LoginStepper step) {
    switch (step) {
        case LoginStepper::initial:
            return "initial";
        case LoginStepper::enterprise:
            return "enterprise";
        case LoginStepper::company:
            return "company";
        case LoginStepper::application:
            return "application";
        case LoginStepper::store:
            return "store";
        case LoginStepper::completed:
            return "completed";
    }
    return "initial";
}

QString LoginState::toString() const {
    // Masking a copy leaves the live state's password intact. An empty password is masked too, so
    // the log doesn't show whether one was typed.
    LoginState shown = *this;
    shown.password = kLoginSecretMask;
    return core_module::stateText(
        shown,
        core_module::StateWords{
            [](const auto& record) -> decltype(QString::fromStdString(record.toJson().dump())) {
                // The decltype return type restricts this lambda to types with a toJson() that can
                // be dumped.
                return QString::fromStdString(record.toJson().dump());
            },
            [](LoginStepper step) { return QStringLiteral("LoginStepper.") + loginStepperName(step); },
            [](LoginMethod method) { return QStringLiteral("LoginMethod.") + loginMethodName(method); }});
}

}  // namespace user_module
