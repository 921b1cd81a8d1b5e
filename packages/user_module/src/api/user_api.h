#pragma once

#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/user_entity.h"
#include "zq_http_kit/src/http_types.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace user_module {

// The requests of the sign-in. Every body key that holds a credential is named to the request
// log, which masks it. Each answers Either and throws nothing.

// Password sign-in with the login name and the password hash, both sent unchanged. No "info": no user.
QCoro::Task<zq_http_kit::ApiResult<data_module::UserEntity>> posLogin(zq_http_kit::ApiService& api,
                                                                      std::string loginName,
                                                                      std::string password);

// Token sign-in; the given headers replace the defaults of the same name for this request only.
QCoro::Task<zq_http_kit::ApiResult<data_module::UserEntity>> tokenLogin(zq_http_kit::ApiService& api,
                                                                        zq_http_kit::HeaderMap headers);

// Every country (the query is always empty).
QCoro::Task<zq_http_kit::ApiResult<data_module::List<data_module::CountryEntity>>> listCountry(
    zq_http_kit::ApiService& api);

// The caller's country code as the server guesses it, to compare with CountryEntity.countryCode.
QCoro::Task<zq_http_kit::ApiResult<std::string>> getCurrentCountryCode(zq_http_kit::ApiService& api);

// The enterprises of an owner account.
QCoro::Task<zq_http_kit::ApiResult<data_module::List<data_module::EnterpriseEntity>>> getAllCompany(
    zq_http_kit::ApiService& api);

QCoro::Task<zq_http_kit::ApiResult<data_module::UserEntity>> googleSocialLogin(zq_http_kit::ApiService& api,
                                                                               std::string idToken);

// The Apple credential; the user identifier and the e-mail go only when not empty, the full name
// only when not empty.
struct AppleSocialLoginArgs {
    std::string identityToken;
    std::string authorizationCode;
    std::optional<std::string> userIdentifier;
    std::optional<std::string> email;
    std::string fullName;
};
// The body in its order: "socialType", "idToken", "identityToken", "authorizationCode" and the
// optional "userIdentifier", "email", "fullName".
zq_http_kit::Json appleSocialLoginBody(const AppleSocialLoginArgs& args);
QCoro::Task<zq_http_kit::ApiResult<data_module::UserEntity>> appleSocialLogin(zq_http_kit::ApiService& api,
                                                                              AppleSocialLoginArgs args);
// The given and family name, each only when not empty, joined with one blank.
std::string appleFullName(const std::optional<std::string>& givenName,
                          const std::optional<std::string>& familyName);

// The company's application menu; the answer is passed on as it came.
QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> getApplicationMenuSystem(
    zq_http_kit::ApiService& api, std::string companyId, zq_http_kit::HeaderMap headers);

// The signed-in user's enterprises with their companies and stores. An "info" that is not a list
// fails the request; no "info" answers no list.
QCoro::Task<zq_http_kit::ApiResult<data_module::List<data_module::EnterpriseEntity>>> getCompanyPosStore(
    zq_http_kit::ApiService& api);

}  // namespace user_module
