/*
 * Defines the messages that drive the sign-up bloc and joins them in one variant, so that a
 * handler is picked by the type held. Events with a member carry a new value for the state, and
 * empty ones ask for an action. Some are also queued by the bloc itself as follow-ups to its own
 * handlers.
 */
#pragma once

#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/industry_entity.h"

#include <QString>

#include <optional>
#include <string>
#include <variant>

namespace user_module {

struct SignUpLoadInitializationEvent {};
struct SignUpLoadCountryEvent {};
// An empty optional clears the phone country, and canCreateAccount and personalProfileComplete are
// then false.
struct SignUpCountryChangedEvent {
    std::optional<data_module::CountryEntity> country;
};
struct SignUpEnterpriseNameChangedEvent {
    std::string enterpriseName;
};
struct SignUpEmailChangedEvent {
    std::string email;
};
// Also queued by the initial load, with the owner's number after its dialling code is cut off.
struct SignUpPhoneChangedEvent {
    std::string phone;
};
// The typed password never goes into a log line.
struct SignUpPasswordChangedEvent {
    std::string password;
    QString toString() const { return QStringLiteral("SignUpPasswordChangedEvent(password: ******)"); }
};
struct SignUpCheckChangedEvent {
    bool agreeFlag = false;
};
struct SignUpGoogleEvent {};
struct SignUpSubmitEvent {};
struct SignUpPrevViewStepEvent {};
// Also queued by a successful submit.
struct SignUpNextViewStepEvent {};
struct SignUpFirstNameChangedEvent {
    std::string firstName;
};
struct SignUpLastNameChangedEvent {
    std::string lastName;
};
// The name set here is replaced by the enterprise name whenever the company step is entered going
// forward.
struct SignUpCompanyNameChangedEvent {
    std::string companyName;
};
struct SignUpRoleChangeEvent {
    std::string role;
};
struct SignUpLoadIndustryEvent {};
struct SignUpCompanyCountryChangedEvent {
    std::optional<data_module::CountryEntity> companyCountry;
};
// The member is not optional, so this event can change the industry but not clear it.
struct SignUpIndustryChangedEvent {
    data_module::IndustryEntity industry;
};
struct SignUpEmployeesChangedEvent {
    std::string employees;
};
// Ticks the challenge, or unticks it when it is ticked.
struct SignUpBusinessChallengeChangedEvent {
    // Compared by exact text with the challenges already ticked.
    std::string challenge;
};
struct SignUpUsingSystemChangedEvent {
    std::string usingSystem;
};
struct SignUpCompleteEvent {};

using SignUpEvent =
    std::variant<SignUpLoadInitializationEvent, SignUpLoadCountryEvent, SignUpCountryChangedEvent,
                 SignUpEnterpriseNameChangedEvent, SignUpEmailChangedEvent, SignUpPhoneChangedEvent,
                 SignUpPasswordChangedEvent, SignUpCheckChangedEvent, SignUpGoogleEvent, SignUpSubmitEvent,
                 SignUpPrevViewStepEvent, SignUpNextViewStepEvent, SignUpFirstNameChangedEvent,
                 SignUpLastNameChangedEvent, SignUpCompanyNameChangedEvent, SignUpRoleChangeEvent,
                 SignUpLoadIndustryEvent, SignUpCompanyCountryChangedEvent, SignUpIndustryChangedEvent,
                 SignUpEmployeesChangedEvent, SignUpBusinessChallengeChangedEvent,
                 SignUpUsingSystemChangedEvent, SignUpCompleteEvent>;

}  // namespace user_module
