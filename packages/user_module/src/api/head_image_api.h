#pragma once

#include "zq_http_kit/src/http_types.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace user_module {

// GET "/user/salesman/updateHeadImg" with "salesmanId" (empty without one) and "headImg"; the
// answer's value is not used.
QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> updateHeadImg(zq_http_kit::ApiService& api,
                                                                     std::string salesmanId,
                                                                     std::string headImg);

}  // namespace user_module
