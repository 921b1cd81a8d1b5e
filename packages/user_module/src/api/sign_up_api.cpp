/*
 * Sends the requests that create an owner account and register its first company. signUp runs
 * without a token of its own; the later calls take one from the caller and put it in their
 * headers, so no session has to be set up in between. Payloads pass through small converters into
 * entities, except for the company registration, whose JSON is handed back. No state is kept
 * between the calls.
 */
#include "user_module/src/api/sign_up_api.h"

#include "data_module/generated/json/json_convert.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <stdexcept>

namespace user_module {

namespace {

using data_module::IndustryEntity;
using data_module::List;
using data_module::UserEntity;
using data_module::UserRegisterEntity;
using zq_http_kit::Json;

// The token is not checked: "abc" gives "Bearer abc", and an empty one gives "Bearer " with
// nothing after it.
zq_http_kit::HeaderMap signUpBearer(const std::string& token) {
    return zq_http_kit::HeaderMap{{"authorization", "Bearer " + token}};
}

std::optional<UserEntity> signUpUserOf(const Json& info) {
    return data_module::fromJsonAsT<UserEntity>(info);
}

std::optional<UserRegisterEntity> signUpRegisterOf(const Json& info) {
    return data_module::fromJsonAsT<UserRegisterEntity>(info);
}

// A list answer that is something else is a broken answer, not an empty one.
std::optional<List<IndustryEntity>> signUpIndustriesOf(const Json& info) {
    // Null yields no list and [] yields an empty list, so callers can tell the two apart; an
    // object or a text goes on to the throw below.
    if (info.is_null()) return std::nullopt;
    if (!info.is_array()) throw std::invalid_argument("the answer is not a list");
    return data_module::fromJsonAsT<List<IndustryEntity>>(info);
}

}  // namespace

QCoro::Task<SignUpApiResult<UserEntity>> signUp(zq_http_kit::ApiService& api, SignUpArgs args) {
    auto builder = api.post<UserEntity>("/admin/official/signUp");
    builder
        .body(Json{{"companyName", args.companyName},
                   {"countryCode", args.countryCode},
                   {"countryId", args.countryId},
                   {"mail", args.mail},
                   {"password", args.password},
                   {"phone", args.phone}})
        .secretKeys({"password"})
        .converter(&signUpUserOf);
    // Awaiting inside this coroutine keeps the builder and the by-value arguments alive until the
    // answer is in; the calls below follow the same pattern.
    co_return co_await builder.execute();
}

QCoro::Task<SignUpApiResult<List<IndustryEntity>>> listIndustry(zq_http_kit::ApiService& api,
                                                                std::string token) {
    auto builder = api.post<List<IndustryEntity>>("/base/industry/listIndustry");
    // The body is an empty JSON object, so the token is the only thing in this request that tells
    // the server who asks.
    builder.body(Json::object()).headers(signUpBearer(token)).converter(&signUpIndustriesOf);
    co_return co_await builder.execute();
}

QCoro::Task<SignUpApiResult<UserRegisterEntity>> getUserInfo(zq_http_kit::ApiService& api,
                                                             std::string token) {
    auto builder = api.post<UserRegisterEntity>("/user/user/getUserInfo");
    builder.body(Json::object()).headers(signUpBearer(token)).converter(&signUpRegisterOf);
    co_return co_await builder.execute();
}

// Each key is written on every call: text left unset goes as "" and ids left unset go as 0, so
// required fields have to be checked before this point.
Json companyRegistrationBody(const CompanyRegistrationArgs& args) {
    return Json{{"companyName", args.companyName},
                {"countryId", args.countryId},
                {"industryId", args.industryId},
                {"employeeCount", args.employeeCount},
                {"firstName", args.firstName},
                {"lastName", args.lastName},
                {"marketRoleName", args.marketRoleName},
                {"telCode", args.telCode},
                {"phone", args.phone},
                {"businessChallenge", args.businessChallenge},
                {"usingSystem", args.usingSystem}};
}

QCoro::Task<SignUpApiResult<Json>> companyRegistration(zq_http_kit::ApiService& api,
                                                       CompanyRegistrationArgs args, std::string token,
                                                       int64_t enterpriseId) {
    auto builder = api.post<Json>("/user/company/companyRegistration");
    auto headers = signUpBearer(token);
    // The enterprise id joins the bearer token in the same map, so both go out with one headers
    // call. It is sent as decimal text, 42 as "42".
    headers.set("enterprise_id", std::to_string(enterpriseId));
    builder.body(companyRegistrationBody(args)).headers(headers);
    co_return co_await builder.execute();
}

}  // namespace user_module
