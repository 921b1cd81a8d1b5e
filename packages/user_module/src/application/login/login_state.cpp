#include "user_module/src/application/login/login_state.h"

#include <nlohmann/json.hpp>

namespace user_module {

namespace {

template <class Entity>
std::string loginStateEntityText(const std::optional<Entity>& entity) {
    return entity ? entity->toJson().dump() : std::string("null");
}

template <class Entity>
std::string loginStateListText(const std::vector<Entity>& list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ", ";
        text += list[i].toJson().dump();
    }
    return text + "]";
}

}  // namespace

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
    const std::string text =
        "LoginState(enterprise: " + loginStateEntityText(enterprise) +
        ", company: " + loginStateEntityText(company) + ", store: " + loginStateEntityText(store) +
        ", stepper: LoginStepper." + loginStepperName(stepper) +
        ", applications: " + loginStateListText(applications) +
        ", enterprises: " + loginStateListText(enterprises) + ", password: " + kLoginSecretMask +
        ", phone: " + phone + ", email: " + email + ", country: " + loginStateEntityText(country) +
        ", countryList: " + loginStateListText(countryList) + ", loginMethod: LoginMethod." +
        loginMethodName(loginMethod) + ", isLoading: " + (isLoading ? "true" : "false") + ")";
    return QString::fromStdString(text);
}

}  // namespace user_module
