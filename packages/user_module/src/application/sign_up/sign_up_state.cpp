#include "user_module/src/application/sign_up/sign_up_state.h"

#include <nlohmann/json.hpp>

namespace user_module {

namespace {

bool signUpFilled(const std::string& text) {
    return !QString::fromStdString(text).trimmed().isEmpty();
}

template <class Entity>
std::string signUpEntityText(const std::optional<Entity>& entity) {
    return entity ? entity->toJson().dump() : std::string("null");
}

std::string signUpCountriesText(const std::vector<data_module::CountryEntity>& countries) {
    std::string text = "[";
    for (size_t i = 0; i < countries.size(); ++i) {
        if (i > 0) text += ", ";
        text += countries[i].toJson().dump();
    }
    return text + "]";
}

std::string signUpSelectorsText(const std::vector<core_module::PavuSelector>& selectors) {
    std::string text = "[";
    for (size_t i = 0; i < selectors.size(); ++i) {
        if (i > 0) text += ", ";
        const auto& s = selectors[i];
        const std::string value = s.value.canConvert<data_module::IndustryEntity>()
                                      ? s.value.value<data_module::IndustryEntity>().toJson().dump()
                                      : s.value.toString().toStdString();
        text += "PavuSelector(label: " + s.label.toStdString() + ", value: " + value + ")";
    }
    return text + "]";
}

const char* signUpBool(bool value) {
    return value ? "true" : "false";
}

}  // namespace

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
    const std::string text =
        "SignUpState(enterpriseName: " + enterpriseName + ", email: " + email +
        ", emailEnable: " + signUpBool(emailEnable) + ", country: " + signUpEntityText(country) +
        ", phone: " + phone + ", agreeFlag: " + signUpBool(agreeFlag) +
        ", countryList: " + signUpCountriesText(countryList) + ", viewStep: SignUpStep." +
        signUpStepName(viewStep) + ", companyName: " + companyName + ", firstName: " + firstName +
        ", lastName: " + lastName + ", role: " + role + ", industries: " + signUpSelectorsText(industries) +
        ", industry: " + signUpEntityText(industry) +
        ", companyCountry: " + signUpEntityText(companyCountry) + ", employees: " + employees +
        ", businessChallenge: " + businessChallenge + ", usingSystem: " + usingSystem +
        ", loading: " + signUpBool(loading) + ")";
    return QString::fromStdString(text);
}

core_module::PavuSelector industrySelector(const data_module::IndustryEntity& industry) {
    return core_module::PavuSelector{QString::fromStdString(industry.name), QVariant::fromValue(industry)};
}

}  // namespace user_module
