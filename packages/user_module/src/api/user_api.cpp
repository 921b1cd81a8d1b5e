/*
 * Sends the sign-in requests and the lookups around them: countries, enterprises, stores and the
 * application menu. Each coroutine builds a request, attaches a converter where the payload needs
 * one, and awaits the answer while its builder is still alive. Three routes lead to a user
 * (password, token, social credential) and share one user converter, so they yield the same
 * entity. The list calls share a template that separates a missing list from a malformed one. No
 * state is kept between calls.
 */
#include "user_module/src/api/user_api.h"

#include "data_module/generated/json/json_convert.h"
#include "zq_http_kit/src/api_service.h"

#include <stdexcept>

namespace user_module {

namespace {

using data_module::CountryEntity;
using data_module::EnterpriseEntity;
using data_module::List;
using data_module::UserEntity;
using zq_http_kit::ApiResult;
using zq_http_kit::Json;

// A list answer that is something else is a broken answer, not an empty one.
template <class T>
std::optional<List<T>> userApiListOf(const Json& info) {
    // Null becomes an empty optional and [] an empty list. Anything else that is not an array,
    // such as {} or "none", throws, which keeps a malformed answer from looking like a user
    // without entries.
    if (info.is_null()) return std::nullopt;
    if (!info.is_array()) throw std::invalid_argument("the answer is not a list");
    return data_module::fromJsonAsT<List<T>>(info);
}

std::optional<UserEntity> userApiUserOf(const Json& info) {
    return data_module::fromJsonAsT<UserEntity>(info);
}

// Absent and empty text count as the same here; the Apple body and the name joining both rely on
// that.
bool userApiHasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

}  // namespace

QCoro::Task<ApiResult<UserEntity>> posLogin(zq_http_kit::ApiService& api, std::string loginName,
                                            std::string password) {
    auto builder = api.post<UserEntity>("/user/login/tallowinPosLogin");
    // A JSON list whose items are all pairs starting with a text becomes an object, so this is
    // {"loginName": ..., "password": ...} and not an array.
    builder.body(Json{{"loginName", loginName}, {"password", password}})
        .secretKeys({"password"})
        .converter(&userApiUserOf);
    co_return co_await builder.execute();
}

QCoro::Task<ApiResult<UserEntity>> tokenLogin(zq_http_kit::ApiService& api, zq_http_kit::HeaderMap headers) {
    auto builder = api.get<UserEntity>("/user/login/tokenLogin");
    builder.headers(headers).converter(&userApiUserOf);
    co_return co_await builder.execute();
}

QCoro::Task<ApiResult<List<CountryEntity>>> listCountry(zq_http_kit::ApiService& api) {
    auto builder = api.post<List<CountryEntity>>("/base/country/listCountry");
    builder.body(Json{{"query", ""}}).converter(&userApiListOf<CountryEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<ApiResult<std::string>> getCurrentCountryCode(zq_http_kit::ApiService& api) {
    auto builder = api.get<std::string>("/base/country/getCurrentCountryCode");
    // No converter is set here, so turning the payload into text is left to the builder.
    co_return co_await builder.execute();
}

QCoro::Task<ApiResult<List<EnterpriseEntity>>> getAllCompany(zq_http_kit::ApiService& api) {
    auto builder = api.get<List<EnterpriseEntity>>("/user/user/getAllCompany");
    builder.converter(&userApiListOf<EnterpriseEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<ApiResult<UserEntity>> googleSocialLogin(zq_http_kit::ApiService& api, std::string idToken) {
    auto builder = api.post<UserEntity>("/user/socialLogin/appSocialLogin");
    // This goes to the same path as the Apple sign-in but carries no "socialType"; the token is
    // its only key.
    builder.body(Json{{"idToken", idToken}}).secretKeys({"idToken"}).converter(&userApiUserOf);
    co_return co_await builder.execute();
}

Json appleSocialLoginBody(const AppleSocialLoginArgs& args) {
    Json body = Json::object();
    body["socialType"] = "apple";
    body["idToken"] = args.identityToken;
    // The identity token is sent under two keys. Both must stay in the secretKeys list of
    // appleSocialLogin, or the token would reach the request log through the unmasked one.
    body["identityToken"] = args.identityToken;
    body["authorizationCode"] = args.authorizationCode;
    // Optional keys are left out altogether rather than sent as "" or null, so the server sees
    // them only with a real value.
    if (userApiHasText(args.userIdentifier)) body["userIdentifier"] = *args.userIdentifier;
    if (userApiHasText(args.email)) body["email"] = *args.email;
    if (!args.fullName.empty()) body["fullName"] = args.fullName;
    return body;
}

QCoro::Task<ApiResult<UserEntity>> appleSocialLogin(zq_http_kit::ApiService& api, AppleSocialLoginArgs args) {
    auto builder = api.post<UserEntity>("/user/socialLogin/appSocialLogin");
    builder.body(appleSocialLoginBody(args))
        .secretKeys({"idToken", "identityToken", "authorizationCode"})
        .converter(&userApiUserOf);
    co_return co_await builder.execute();
}

// "Ann" and "Lee" give "Ann Lee", an absent given name with "Lee" gives "Lee", and two missing
// parts give "", which appleSocialLoginBody then leaves out.
std::string appleFullName(const std::optional<std::string>& givenName,
                          const std::optional<std::string>& familyName) {
    std::string name;
    for (const auto* part : {&givenName, &familyName}) {
        if (!userApiHasText(*part)) continue;
        // The blank depends on text already collected, not on the position, so a skipped first
        // part leaves no leading blank.
        if (!name.empty()) name += ' ';
        // The first star reaches the optional, the second its text; the check above guarantees
        // that there is one.
        name += **part;
    }
    return name;
}

QCoro::Task<ApiResult<Json>> getApplicationMenuSystem(zq_http_kit::ApiService& api, std::string companyId,
                                                      zq_http_kit::HeaderMap headers) {
    // The layer encodes the query, so a company id cannot add parameters of its own.
    auto builder = api.get<Json>("/user/permission/getApplicationMenuSystem");
    // The company goes in the query while the caller's headers are passed along unchanged, so the
    // caller must see to it that the two agree.
    builder.query(Json{{"companyId", companyId}}).headers(headers);
    co_return co_await builder.execute();
}

QCoro::Task<ApiResult<List<EnterpriseEntity>>> getCompanyPosStore(zq_http_kit::ApiService& api) {
    auto builder = api.get<List<EnterpriseEntity>>("/user/posUserRetailStore/getCompanyPosStore");
    // The shared converter applies the same rules as in getAllCompany, only the path differs.
    builder.converter(&userApiListOf<EnterpriseEntity>);
    co_return co_await builder.execute();
}

}  // namespace user_module
