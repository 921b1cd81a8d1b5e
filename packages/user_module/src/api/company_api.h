#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/entity/application_entity.h"
#include "data_module/src/entity/company_entity.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace user_module {

template <class T>
using CompanyApiResult = core_module::Either<zq_http_kit::APIError, std::optional<T>>;

// The companies the signed-in user may switch to. No "info": no list.
QCoro::Task<CompanyApiResult<data_module::List<data_module::CompanyEntity>>> listCompany(
    zq_http_kit::ApiService& api);

// The applications the user may open in the company. "enterprise_id" and "company_id" go with this
// request only; the service's defaults stay as they are. No "info": no list.
QCoro::Task<CompanyApiResult<data_module::List<data_module::ApplicationEntity>>> getAppShowApplication(
    zq_http_kit::ApiService& api, std::string companyId, int64_t enterpriseId);

}  // namespace user_module
