#pragma once

#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/industry_entity.h"
#include "user_module/src/application/sign_up/sign_up_step.h"
#include "zq_json_kit/src/state_fields.h"

#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace user_module {

// What the three sign-up steps show. An industry option's value is its IndustryEntity.
struct SignUpState {
    PAVU_STATE(SignUpState);
    PAVU_FIELD(std::string, enterpriseName);
    PAVU_FIELD(std::string, email);
    PAVU_FIELD(bool, emailEnable) = true;
    PAVU_FIELD(std::optional<data_module::CountryEntity>, country);  // of the phone number
    PAVU_FIELD(std::string, phone);                                  // without the dialling code
    PAVU_FIELD(std::string, password);
    PAVU_FIELD(bool, agreeFlag) = false;
    PAVU_FIELD(std::vector<data_module::CountryEntity>, countryList);
    PAVU_FIELD(SignUpStep, viewStep) = SignUpStep::createAccount;
    PAVU_FIELD(std::string, companyName);
    PAVU_FIELD(std::string, firstName);
    PAVU_FIELD(std::string, lastName);
    PAVU_FIELD(std::string, role);
    PAVU_FIELD(std::vector<core_module::PavuSelector>, industries);
    PAVU_FIELD(std::optional<data_module::IndustryEntity>, industry);
    PAVU_FIELD(std::optional<data_module::CountryEntity>, companyCountry);
    PAVU_FIELD(std::string, employees);
    PAVU_FIELD(std::string, businessChallenge);  // the ticked challenges joined with ","
    PAVU_FIELD(std::string, usingSystem);
    PAVU_FIELD(bool, loading) = false;

    bool canCreateAccount() const;
    bool personalProfileComplete() const;
    bool companyInfoComplete() const;
    // The countries as menu options: the name (empty when absent) and the country.
    QList<core_module::PavuSelector> countrySelectors() const;

    // Every field in order, records as their JSON; the password is written as a fixed mask.
    QString toString() const;
};

// The industry option: its name and the industry.
core_module::PavuSelector industrySelector(const data_module::IndustryEntity& industry);

}  // namespace user_module
