/*
 * Fetches two lists over HTTP, companies and applications, and converts both with one strict list
 * reader. A null answer stays none, a JSON array becomes typed entities, and any other shape makes
 * the converter throw.
 */
#include "user_module/src/api/company_api.h"

#include "data_module/generated/json/json_convert.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <stdexcept>

namespace user_module {

namespace {

// A list answer that is something else is a broken answer, not an empty one.
template <class T>
std::optional<data_module::List<T>> companyApiListOf(const zq_http_kit::Json& info) {
    if (info.is_null()) return std::nullopt;
    if (!info.is_array()) throw std::invalid_argument("the answer is not a list");
    return data_module::fromJsonAsT<data_module::List<T>>(info);
}

}  // namespace

QCoro::Task<CompanyApiResult<data_module::List<data_module::CompanyEntity>>> listCompany(
    zq_http_kit::ApiService& api) {
    auto builder = api.get<data_module::List<data_module::CompanyEntity>>("/user/company/listCompany");
    builder.converter(&companyApiListOf<data_module::CompanyEntity>);
    co_return co_await builder.execute();
}

// companyId is held by value but api only by reference, so the service must outlive the returned
// task.
QCoro::Task<CompanyApiResult<data_module::List<data_module::ApplicationEntity>>> getAppShowApplication(
    zq_http_kit::ApiService& api, std::string companyId, int64_t enterpriseId) {
    zq_http_kit::HeaderMap headers;
    // Enterprise and company travel as request headers, not in the path; an enterpriseId of 12 is
    // sent as the text "12".
    headers.set("enterprise_id", std::to_string(enterpriseId));
    headers.set("company_id", companyId);
    auto builder =
        api.get<data_module::List<data_module::ApplicationEntity>>("/user/user/getAppShowApplication");
    builder.headers(headers).converter(&companyApiListOf<data_module::ApplicationEntity>);
    co_return co_await builder.execute();
}

}  // namespace user_module
