#pragma once

#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/industry_entity.h"
#include "user_module/src/application/sign_up/sign_up_step.h"

#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace user_module {

// What the three sign-up steps show. An industry option's value is its IndustryEntity.
struct SignUpState {
    std::string enterpriseName;
    std::string email;
    bool emailEnable = true;
    std::optional<data_module::CountryEntity> country;  // of the phone number
    std::string phone;                                  // without the dialling code
    std::string password;
    bool agreeFlag = false;
    std::vector<data_module::CountryEntity> countryList;
    SignUpStep viewStep = SignUpStep::createAccount;
    std::string companyName;
    std::string firstName;
    std::string lastName;
    std::string role;
    std::vector<core_module::PavuSelector> industries;
    std::optional<data_module::IndustryEntity> industry;
    std::optional<data_module::CountryEntity> companyCountry;
    std::string employees;
    std::string businessChallenge;  // the ticked challenges joined with ","
    std::string usingSystem;
    bool loading = false;

    bool operator==(const SignUpState&) const = default;

    bool canCreateAccount() const;
    bool personalProfileComplete() const;
    bool companyInfoComplete() const;
    // The countries as menu options: the name (empty when absent) and the country.
    QList<core_module::PavuSelector> countrySelectors() const;

    // Every field in order; the password's value is left out.
    QString toString() const;
};

// The industry option: its name and the industry.
core_module::PavuSelector industrySelector(const data_module::IndustryEntity& industry);

}  // namespace user_module
