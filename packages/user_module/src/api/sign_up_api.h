#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/entity/industry_entity.h"
#include "data_module/src/entity/user_entity.h"
#include "data_module/src/entity/user_register_entity.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/http_types.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace user_module {

// The same type as zq_http_kit::ApiResult, without the request builder in this header.
template <class T>
using SignUpApiResult = core_module::Either<zq_http_kit::APIError, std::optional<T>>;

// The requests of the sign-up. The token given to the later steps goes as "authorization"
// ("Bearer " and the token, even when empty) in place of the session's for that request only.

struct SignUpArgs {
    std::string companyName;
    std::string countryCode;
    int64_t countryId = 0;
    std::string mail;
    std::string password;
    std::string phone;
};
// A new owner account; the password goes as given and is masked in the request log.
QCoro::Task<SignUpApiResult<data_module::UserEntity>> signUp(zq_http_kit::ApiService& api, SignUpArgs args);

QCoro::Task<SignUpApiResult<data_module::List<data_module::IndustryEntity>>> listIndustry(
    zq_http_kit::ApiService& api, std::string token);

QCoro::Task<SignUpApiResult<data_module::UserRegisterEntity>> getUserInfo(zq_http_kit::ApiService& api,
                                                                          std::string token);

struct CompanyRegistrationArgs {
    std::string companyName;
    int64_t countryId = 0;
    int64_t industryId = 0;
    std::string employeeCount;
    std::string firstName;
    std::string lastName;
    std::string marketRoleName;
    std::string telCode;
    std::string phone;
    std::string businessChallenge;
    std::string usingSystem;
};
// The body in its order: "companyName" ... "usingSystem".
zq_http_kit::Json companyRegistrationBody(const CompanyRegistrationArgs& args);
// The first company of the enterprise; the answer's text is not used.
QCoro::Task<SignUpApiResult<zq_http_kit::Json>> companyRegistration(zq_http_kit::ApiService& api,
                                                                    CompanyRegistrationArgs args,
                                                                    std::string token, int64_t enterpriseId);

}  // namespace user_module
