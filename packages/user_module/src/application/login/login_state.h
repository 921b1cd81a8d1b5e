#pragma once

#include "data_module/src/entity/application_entity.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/store_entity.h"
#include "user_module/src/application/model/login_po.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace user_module {

// The steps of the sign-in page, in order.
enum class LoginStepper { initial, enterprise, company, application, store, completed };

// The next step; completed stays completed.
LoginStepper loginStepperSuccessor(LoginStepper step);
const char* loginStepperName(LoginStepper step);

// What the sign-in page shows: the typed fields, the sign-in's choices and the current step.
struct LoginState {
    std::optional<data_module::EnterpriseEntity> enterprise;
    std::optional<data_module::CompanyEntity> company;
    std::optional<data_module::StoreEntity> store;
    LoginStepper stepper = LoginStepper::initial;
    std::vector<data_module::ApplicationEntity> applications;  // never filled by the sign-in
    std::vector<data_module::EnterpriseEntity> enterprises;
    std::string password;
    std::string phone;  // without the dialling code
    std::string email;
    std::optional<data_module::CountryEntity> country;
    std::vector<data_module::CountryEntity> countryList;
    LoginMethod loginMethod = LoginMethod::email;
    bool isLoading = false;

    bool operator==(const LoginState&) const = default;
    // Log text of every field; the password is written as a fixed mask.
    QString toString() const;
};

// Written in place of a password or token in log texts.
inline constexpr const char* kLoginSecretMask = "******";

}  // namespace user_module
