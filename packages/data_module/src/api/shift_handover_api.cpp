/*
 * Sends the requests of a cashier's shift: finding the open one, opening and closing it, and
 * reading its summary, history, orders and payment figures. The reads of the current shift and of
 * one shift by id go through apiGet; the rest go through a local helper that posts a body and
 * reads the answer as the wanted type. Two small body builders keep the sale and return variants
 * of a request identical except for their path.
 */
#include "data_module/src/api/shift_handover_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/api_request.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverDto>> fetchCurrentShiftHandover(zq_http_kit::ApiService& api,
                                                                                std::string cashierId,
                                                                                int64_t storeId) {
    // The store id is sent as a number and the cashier id as the text it was given.
    return apiGet<ShiftHandoverDto>(
        api, "/pos/posHandover/current",
        zq_http_kit::Json{{"storeId", storeId}, {"cashierId", std::move(cashierId)}},
        &fromJsonAsT<ShiftHandoverDto>);
}

namespace {

// T is named once and sets both the result type and the converter, so a caller cannot combine one
// type with another's converter. The path and the body are taken by value and moved on, which
// leaves nothing referring to the caller's locals.
template <class T>
QCoro::Task<zq_http_kit::ApiResult<T>> shiftHandoverPost(zq_http_kit::ApiService& api, std::string path,
                                                         zq_http_kit::Json body) {
    return apiPost<T>(api, std::move(path), std::move(body), &fromJsonAsT<T>);
}

// Body of the paged order lists. Page and size go out as given, with no range check, and pageType
// is the same for each request: handover 7, page 2, size 20 gives page 2, size 20, pageType 1 and
// handoverId 7.
zq_http_kit::Json shiftHandoverRecordsBody(int64_t handoverId, int64_t page, int64_t size) {
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["page"] = page;
    body["size"] = size;
    body["pageType"] = 1;
    body["handoverId"] = handoverId;
    return body;
}

zq_http_kit::Json shiftHandoverIdBody(int64_t handoverId) {
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["handoverId"] = handoverId;
    return body;
}

}  // namespace

// The opening cash stays a text all the way into the body, so the amount is never rounded through
// a floating-point number.
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverDto>> openHandover(zq_http_kit::ApiService& api,
                                                                   int64_t storeId, std::string openingCash,
                                                                   std::string cashierId) {
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["storeId"] = storeId;
    body["openingCash"] = std::move(openingCash);
    body["cashierId"] = std::move(cashierId);
    return shiftHandoverPost<ShiftHandoverDto>(api, "/pos/posHandover/open", std::move(body));
}

// The body is passed on unchanged, so its keys and values are entirely the caller's
// responsibility.
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverDto>> closeHandover(zq_http_kit::ApiService& api,
                                                                    zq_http_kit::Json body) {
    return shiftHandoverPost<ShiftHandoverDto>(api, "/pos/posHandover/close", std::move(body));
}

// The shift is named by "shiftId" here, while the order lists and statistics below send
// "handoverId"; the keys are not interchangeable between these bodies.
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverDto>> getHandoverSummary(zq_http_kit::ApiService& api,
                                                                         int64_t storeId, int64_t shiftId,
                                                                         std::string cashierId) {
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["storeId"] = storeId;
    body["shiftId"] = shiftId;
    body["cashierId"] = std::move(cashierId);
    return shiftHandoverPost<ShiftHandoverDto>(api, "/pos/posHandover/summary", std::move(body));
}

QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverRecordPageDto>> getHandoverRecord(
    zq_http_kit::ApiService& api, zq_http_kit::Json body) {
    return shiftHandoverPost<ShiftHandoverRecordPageDto>(api, "/pos/posHandover/record", std::move(body));
}

// This request names the shift by plain "id".
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverDto>> getHandoverInfo(zq_http_kit::ApiService& api,
                                                                      int64_t id) {
    return apiGet<ShiftHandoverDto>(api, "/pos/posHandover/info", zq_http_kit::Json{{"id", id}},
                                    &fromJsonAsT<ShiftHandoverDto>);
}

// Differs from the return variant below only in the path; both use the same body and the same page
// type, so a change to shiftHandoverRecordsBody affects both.
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverOrderRecordPageDto>> getHandoverSaleOrderRecord(
    zq_http_kit::ApiService& api, int64_t handoverId, int64_t page, int64_t size) {
    return shiftHandoverPost<ShiftHandoverOrderRecordPageDto>(
        api, "/pos/posHandover/saleOrderRecord", shiftHandoverRecordsBody(handoverId, page, size));
}

QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverOrderRecordPageDto>> getHandoverReturnOrderRecord(
    zq_http_kit::ApiService& api, int64_t handoverId, int64_t page, int64_t size) {
    return shiftHandoverPost<ShiftHandoverOrderRecordPageDto>(
        api, "/pos/posHandover/returnOrderRecord", shiftHandoverRecordsBody(handoverId, page, size));
}

// As with the order lists, the path alone decides between sale and return figures.
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverPaymentStatDto>> getHandoverSaleOrderStat(
    zq_http_kit::ApiService& api, int64_t handoverId) {
    return shiftHandoverPost<ShiftHandoverPaymentStatDto>(api, "/pos/posHandover/saleOrderStat",
                                                          shiftHandoverIdBody(handoverId));
}

QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverPaymentStatDto>> getHandoverReturnOrderStat(
    zq_http_kit::ApiService& api, int64_t handoverId) {
    return shiftHandoverPost<ShiftHandoverPaymentStatDto>(api, "/pos/posHandover/returnOrderStat",
                                                          shiftHandoverIdBody(handoverId));
}

// Tests whether a value is present, not whether it is non-zero: an id of 0 with a shiftId of 5
// gives "0". The shiftId is used only when there is no id at all.
std::optional<std::string> shiftIdText(const ShiftHandoverDto& shift) {
    if (shift.id) return std::to_string(*shift.id);
    if (shift.shiftId) return std::to_string(*shift.shiftId);
    return std::nullopt;
}

}  // namespace data_module
