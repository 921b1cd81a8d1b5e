/*
 * Builds the visit requests and hands each to apiGet or apiPost together with the converter for
 * its answer. Values travel three ways: as a JSON body from toJson(), as a query object in
 * getDistance, or written into the path in getCustomerById. Most answers go through
 * convertErpRecord; the distance is a bare value and has its own reader, readVisitDistance.
 */
#include "erp_module/src/visit/api/erp_visit_process_api.h"

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/customer_vo_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_json_kit/src/json_or_null.h"

#include <QUrl>

#include <cmath>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// Escapes what would otherwise end or split a query value: "a b&c" becomes "a%20b%26c". An absent
// value and an empty one both give the empty text.
std::string visitProcessApiQueryValue(const std::optional<std::string>& value) {
    return QUrl::toPercentEncoding(QString::fromStdString(value.value_or(""))).toStdString();
}

}  // namespace

// Takes a JSON number, whole or fractional, or a text holding one: 3 gives 3.0 and " 2.5 " gives
// 2.5 after trimming. Texts such as "", "abc" or "2,5" fail to parse, and null, booleans, arrays
// and objects match neither branch; all of these give std::nullopt. A negative number passes
// unchanged.
std::optional<double> readVisitDistance(const nlohmann::ordered_json& payload) {
    std::optional<double> value;
    if (payload.is_number()) {
        value = payload.get<double>();
    } else if (payload.is_string()) {
        bool ok = false;
        const double read = QString::fromStdString(payload.get<std::string>()).trimmed().toDouble(&ok);
        if (ok) value = read;
    }
    // toDouble takes "nan" and "inf": neither is a distance (a negative one is: at the customer)
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Keys are written in the order of these lines. The optional fields turn into null when absent,
// while type, latitude, longitude and locationAddress are plain members and go out even when left
// at their defaults.
nlohmann::ordered_json VisitPunchInRecordReq::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["id"] = zq_json_kit::jsonOrNull(id);
    out["type"] = type;
    out["buyerLocationLat"] = zq_json_kit::jsonOrNull(buyerLocationLat);
    out["buyerLocationLng"] = zq_json_kit::jsonOrNull(buyerLocationLng);
    out["latitude"] = latitude;
    out["longitude"] = longitude;
    out["locationAddress"] = locationAddress;
    out["buyerId"] = zq_json_kit::jsonOrNull(buyerId);
    out["comBuyerId"] = zq_json_kit::jsonOrNull(comBuyerId);
    out["buyerUserId"] = zq_json_kit::jsonOrNull(buyerUserId);
    out["isNewRule"] = zq_json_kit::jsonOrNull(isNewRule);
    out["remark"] = zq_json_kit::jsonOrNull(remark);
    out["mainTaskRuleId"] = zq_json_kit::jsonOrNull(mainTaskRuleId);
    return out;
}

QCoro::Task<ErpResult<TaskStatusResp>> visitPunchInRecord(zq_http_kit::ApiService& api,
                                                          VisitPunchInRecordReq request) {
    return data_module::apiPost<TaskStatusResp>(api, "/salesman/jdeTask/visitPunchInRecord", request.toJson(),
                                                &convertErpRecord<TaskStatusResp>);
}

// All four coordinates are strings, so the compiler won't notice swapped arguments: each point is
// given latitude first, then longitude.
QCoro::Task<ErpResult<double>> getDistance(zq_http_kit::ApiService& api, std::string lat1, std::string lng1,
                                           std::string lat2, std::string lng2) {
    nlohmann::ordered_json query = nlohmann::ordered_json::object();
    query["lat1"] = lat1;
    query["lng1"] = lng1;
    query["lat2"] = lat2;
    query["lng2"] = lng2;
    return data_module::apiGet<double>(api, "/salesman/visitDynamicLog/getDistance", query,
                                       &readVisitDistance);
}

QCoro::Task<ErpResult<TaskStatusResp>> getArriveStatus(zq_http_kit::ApiService& api, TaskStatusReq request) {
    return data_module::apiPost<TaskStatusResp>(api, "/salesman/jdeTask/getArriveStatus", request.toJson(),
                                                &convertErpRecord<TaskStatusResp>);
}

// The path is put together by hand, so each value is escaped first. For id "17" without a position
// it ends in "?id=17&lng=&lat=": both keys stay, with empty values. The parameters take lat before
// lng, while the path names lng first.
QCoro::Task<ErpResult<CustomerEntity>> getCustomerById(zq_http_kit::ApiService& api, std::string id,
                                                       std::optional<std::string> lat,
                                                       std::optional<std::string> lng) {
    // the server's path has the doubled slash; the values travel in the path itself
    const std::string path = "/base//customer/getCustomerById?id=" + visitProcessApiQueryValue(id) +
                             "&lng=" + visitProcessApiQueryValue(lng) +
                             "&lat=" + visitProcessApiQueryValue(lat);
    return data_module::apiGet<CustomerEntity>(api, path, &convertErpRecord<CustomerEntity>);
}

// The whole body comes from the entity's own toJson(), so which keys are sent is decided there.
QCoro::Task<ErpResult<CustomerEntity>> bindsLatitudeLongitude(zq_http_kit::ApiService& api,
                                                              CustomerVOEntity body) {
    return data_module::apiPost<CustomerEntity>(api, "/base/customer/bindsLatitudeLongitude", body.toJson(),
                                                &convertErpRecord<CustomerEntity>);
}

}  // namespace erp_module
