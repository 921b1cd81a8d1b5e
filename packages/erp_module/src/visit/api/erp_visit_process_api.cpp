#include "erp_module/src/visit/api/erp_visit_process_api.h"

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/customer_vo_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <QUrl>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

std::string visitProcessApiQueryValue(const std::optional<std::string>& value) {
    return QUrl::toPercentEncoding(QString::fromStdString(value.value_or(""))).toStdString();
}

}  // namespace

QCoro::Task<ErpResult<TaskStatusResp>> getArriveStatus(zq_http_kit::ApiService& api, TaskStatusReq request) {
    auto builder = api.post<TaskStatusResp>("/salesman/jdeTask/getArriveStatus");
    builder.body(request.toJson()).converter(&convertErpRecord<TaskStatusResp>);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<CustomerEntity>> getCustomerById(zq_http_kit::ApiService& api, std::string id,
                                                       std::optional<std::string> lat,
                                                       std::optional<std::string> lng) {
    // the server's path has the doubled slash; the values travel in the path itself
    const std::string path = "/base//customer/getCustomerById?id=" + visitProcessApiQueryValue(id) +
                             "&lng=" + visitProcessApiQueryValue(lng) +
                             "&lat=" + visitProcessApiQueryValue(lat);
    auto builder = api.get<CustomerEntity>(path);
    builder.converter(&convertErpRecord<CustomerEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<CustomerEntity>> bindsLatitudeLongitude(zq_http_kit::ApiService& api,
                                                              CustomerVOEntity body) {
    auto builder = api.post<CustomerEntity>("/base/customer/bindsLatitudeLongitude");
    builder.body(body.toJson()).converter(&convertErpRecord<CustomerEntity>);
    co_return co_await builder.execute();
}

}  // namespace erp_module
