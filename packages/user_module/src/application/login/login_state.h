#pragma once

#include "data_module/src/entity/application_entity.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/store_entity.h"
#include "user_module/src/application/model/login_po.h"
#include "zq_json_kit/src/state_fields.h"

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
    PAVU_STATE(LoginState);
    PAVU_FIELD(std::optional<data_module::EnterpriseEntity>, enterprise);
    PAVU_FIELD(std::optional<data_module::CompanyEntity>, company);
    PAVU_FIELD(std::optional<data_module::StoreEntity>, store);
    PAVU_FIELD(LoginStepper, stepper) = LoginStepper::initial;
    PAVU_FIELD(std::vector<data_module::ApplicationEntity>, applications);  // never filled by the sign-in
    PAVU_FIELD(std::vector<data_module::EnterpriseEntity>, enterprises);
    PAVU_FIELD(std::string, password);
    PAVU_FIELD(std::string, phone);  // without the dialling code
    PAVU_FIELD(std::string, email);
    PAVU_FIELD(std::optional<data_module::CountryEntity>, country);
    PAVU_FIELD(std::vector<data_module::CountryEntity>, countryList);
    PAVU_FIELD(LoginMethod, loginMethod) = LoginMethod::email;
    PAVU_FIELD(bool, isLoading) = false;

    // Log text of every field, records as their JSON; the password is written as a fixed mask.
    QString toString() const;
};

// Written in place of a password or token in log texts.
inline constexpr const char* kLoginSecretMask = "******";

}  // namespace user_module
