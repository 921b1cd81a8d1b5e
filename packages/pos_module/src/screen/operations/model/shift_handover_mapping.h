#pragma once

#include "pos_module/src/screen/operations/model/shift_handover_model.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct OrdersVo;
struct ShiftHandoverDto;
struct ShiftHandoverOrderRecordPageDto;
struct ShiftHandoverPaymentDto;
struct ShiftHandoverPaymentStatDto;
struct ShiftHandoverRecordPageDto;
}  // namespace data_module

namespace pos_module {

// The conversions of the shift screens: server records and waiting local orders into the model,
// and the request bodies out of it. None of them fails: a missing or unreadable value takes its
// default ("0", empty text, the epoch for a required date).

// A shift id text as the integer the requests carry; none when it is not an integer.
std::optional<int64_t> shiftIdNumber(const std::string& id);
// A server date text; none when it cannot be read.
std::optional<QDateTime> shiftDateOf(const std::optional<std::string>& text);

// `summary` holds the live figures and is read first; `storeName` stands in when the record names
// no store.
ShiftHandoverRecord recordFromDto(const data_module::ShiftHandoverDto& shift,
                                  const data_module::ShiftHandoverDto* summary, const std::string& storeName);
std::vector<ShiftPaymentSummary> toPaymentSummaries(
    const std::optional<std::vector<data_module::ShiftHandoverPaymentDto>>& payments);
// An entry without an order type takes `fallback`.
std::vector<ShiftPaymentSummary> toStatSummaries(const data_module::ShiftHandoverPaymentStatDto& stats,
                                                 ShiftPaymentOrderType fallback);
ShiftRecordPage toRecordPage(const data_module::ShiftHandoverRecordPageDto& page, int64_t requestedPage,
                             const std::string& storeName);
// `userName` is the signed-in user, shown as the author of every server line.
std::vector<ShiftOrderDetail> toOrderDetails(const data_module::ShiftHandoverOrderRecordPageDto& page,
                                             const std::string& userName);
std::vector<ShiftRefundDetail> toRefundDetails(const data_module::ShiftHandoverOrderRecordPageDto& page,
                                               const std::string& userName);

bool belongsToShift(const data_module::OrdersVo& order, const std::string& shiftId);
std::vector<ShiftOrderDetail> toLocalOrderDetails(const data_module::OrdersVo& order,
                                                  const std::string& userName);

// What the waiting local orders of a shift add to its figures.
struct LocalOrderSummary {
    std::string cashTotal = "0";
    std::string grandTotal = "0";
    int64_t orderCount = 0;
    std::vector<ShiftPaymentSummary> summaries;
};
LocalOrderSummary summarizeLocalOrders(const std::vector<data_module::OrdersVo>& orders);
// The record with the local summary added (refund figures untouched).
ShiftHandoverRecord withLocalOrders(const ShiftHandoverRecord& record, const LocalOrderSummary& local);

// Dates of the request bodies: "yyyy-MM-dd HH:mm:ss".
std::string shiftBodyDate(const QDateTime& date);
// The history body of a page (the filter normalised first); absent entries left out.
nlohmann::ordered_json shiftHistoryBody(const ShiftHandoverFilter& filter, int64_t page, int64_t storeId);
// The close body of a shift; the remark left out when absent.
nlohmann::ordered_json shiftCloseBody(const ShiftHandoverRecord& shift, const std::string& actualCash,
                                      const std::optional<std::string>& remark, int64_t storeId,
                                      const std::string& cashierId);

}  // namespace pos_module
