/*
 * Decides from the sign-up state whether each step has its required input, and turns the state
 * into menu options and log text. The checks look only at presence; the e-mail format and the
 * password policy are tested when the bloc handles a submit.
 */
#include "user_module/src/application/sign_up/sign_up_state.h"

#include "core_base/src/bloc/state_text.h"
#include "user_module/src/application/sign_up/sign_up_route.h"

#include <nlohmann/json.hpp>

namespace user_module {

namespace {

// Text made only of whitespace counts as not filled.
bool signUpFilled(const std::string& text) {
    return !QString::fromStdString(text).trimmed().isEmpty();
}

QString signUpSelectorText(const core_module::PavuSelector& selector) {
    // An industry option is written as its JSON, and other values use the variant's own text form.
    const QString value =
        selector.value.canConvert<data_module::IndustryEntity>()
            ? QString::fromStdString(selector.value.value<data_module::IndustryEntity>().toJson().dump())
            : selector.value.toString();
    return QStringLiteral("PavuSelector(label: ") + selector.label + QStringLiteral(", value: ") + value +
           QLatin1Char(')');
}

}  // namespace

// These fields are not trimmed, so a single space passes as a value here.
bool SignUpState::canCreateAccount() const {
    return agreeFlag && !enterpriseName.empty() && !email.empty() && !phone.empty() && !password.empty() &&
           country.has_value();
}

bool SignUpState::personalProfileComplete() const {
    return signUpFilled(firstName) && signUpFilled(lastName) && !role.empty() && country.has_value() &&
           !phone.empty();
}

bool SignUpState::companyInfoComplete() const {
    return signUpFilled(companyName) && signUpFilled(businessChallenge) && signUpFilled(usingSystem) &&
           companyCountry.has_value() && industry.has_value() && !employees.empty();
}

QList<core_module::PavuSelector> SignUpState::countrySelectors() const {
    QList<core_module::PavuSelector> selectors;
    for (const auto& c : countryList)
        selectors.append(
            core_module::PavuSelector{QString::fromStdString(c.name.value_or("")), QVariant::fromValue(c)});
    return selectors;
}

QString SignUpState::toString() const {
    // The mask goes into a copy, so the real password stays in the state. An empty password shows
    // the same mask.
    SignUpState shown = *this;
    shown.password = kSignUpTokenMask;
    // The first lambda's return type names toJson(), which takes it out of overload choice for
    // types without that method.
    return core_module::stateText(
        shown, core_module::StateWords{
                   [](const auto& record) -> decltype(QString::fromStdString(record.toJson().dump())) {
                       return QString::fromStdString(record.toJson().dump());
                   },
                   [](SignUpStep step) { return QStringLiteral("SignUpStep.") + signUpStepName(step); },
                   [](const core_module::PavuSelector& selector) { return signUpSelectorText(selector); }});
}

// The whole entity is kept as the option's value, so the id needed for registration can be read
// back from it.
core_module::PavuSelector industrySelector(const data_module::IndustryEntity& industry) {
    return core_module::PavuSelector{QString::fromStdString(industry.name), QVariant::fromValue(industry)};
}

}  // namespace user_module
