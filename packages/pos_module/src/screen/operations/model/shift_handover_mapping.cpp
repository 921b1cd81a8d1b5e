#include "pos_module/src/screen/operations/model/shift_handover_mapping.h"

#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/api/shift_handover_api.h"
#include "data_module/src/entity/shift_handover_dto.h"
#include "data_module/src/vo/orders_vo.h"
#include "zq_json_kit/src/date_time_text.h"

#include <nlohmann/json.hpp>

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>

namespace pos_module {

namespace {

constexpr int64_t kShiftMappingFailedPayment = 401;  // a settlement line whose online payment failed

// Blank text counts as absent: "  A1 " becomes "A1", while a text of spaces gives nullopt.
std::optional<std::string> shiftMappingTrimmed(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto trimmed = QString::fromStdString(*text).trimmed().toStdString();
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

// Longer than any amount a till can hold; a figure past it is no amount.
constexpr std::size_t kShiftMappingFigureMaxLength = 64;

// A figure as the shift's arithmetic reads it: a finite decimal of bounded length (sign, digits,
// one point, a short exponent). Anything else ("NaN", "Infinity", junk, megabytes of digits) is the
// unreadable figure, 0, and is never handed on or sent back as it came.
std::optional<std::string> shiftMappingFigure(const std::optional<std::string>& text) {
    // Absent or blank text stays nullopt, so callers can tell "no figure" from the "0" of an
    // unreadable one: " 12.50 " gives "12.50", "1,200" gives "0" and "" gives nullopt.
    if (!text) return std::nullopt;
    // Accepts "5.", ".5" and "1e3" but not a lone point. The exponent has two digits at most, so
    // "1e100" is refused and cannot blow up the later arithmetic.
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d{1,2})?$"));
    // Past 256 bytes the text is given up before it is copied or matched, whatever it holds.
    if (text->size() > kShiftMappingFigureMaxLength * 4) return "0";  // not worth trimming
    auto trimmed = shiftMappingTrimmed(text);
    if (!trimmed) return std::nullopt;
    if (trimmed->size() > kShiftMappingFigureMaxLength ||
        !decimal.match(QString::fromStdString(*trimmed)).hasMatch())
        return "0";
    return trimmed;
}

// The result is a readable decimal in every case, so it can go straight into CalculatorCore.
std::string shiftMappingAmount(const std::optional<std::string>& text) {
    return shiftMappingFigure(text).value_or("0");
}

// Chooses by presence and not by value: a present "0" in the first wins over "50" in the second.
// It returns a reference to one of its arguments, so a result that is kept must not come from
// temporaries.
template <class T>
const std::optional<T>& shiftMappingFirst(const std::optional<T>& a, const std::optional<T>& b) {
    return a ? a : b;
}

// Stands for an unknown time in fields that must hold one.
QDateTime shiftMappingEpoch() {
    return QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime);
}

// The fallback applies only when the line names no order type. A type that is given but is not the
// return type counts as a retail order.
ShiftPaymentSummary shiftMappingSummary(const data_module::ShiftHandoverPaymentDto& payment,
                                        ShiftPaymentOrderType fallback) {
    ShiftPaymentSummary summary;
    if (!payment.orderType)
        summary.orderType = fallback;
    else
        summary.orderType = *payment.orderType == "POS_SALE_ORDER_RETURN"
                                ? ShiftPaymentOrderType::retailRefundOrder
                                : ShiftPaymentOrderType::retailOrder;
    // The type name is preferred, then the payment value, then an empty name. A name that is
    // present but empty is kept.
    summary.paymentMethod = payment.paymentTypeName.value_or(payment.paymentValue.value_or(""));
    summary.amount = shiftMappingAmount(payment.amount);
    return summary;
}

// The amount actually taken goes before the total. The choice is by presence, so a blank actual
// gives "0" and does not fall back to the total.
std::string shiftMappingOrderAmount(const data_module::OrdersVo& order) {
    if (!order.form) return "0";
    return shiftMappingAmount(order.form->actual ? order.form->actual : order.form->total);
}

// The pointers lead into the order's own list, so they are valid only while that order lives
// unchanged. A line without a status is kept, as only the failed status is left out.
std::vector<const data_module::SettlementVo*> shiftMappingPaidLines(const data_module::OrdersVo& order) {
    std::vector<const data_module::SettlementVo*> lines;
    if (!order.settlementList) return lines;
    for (const auto& line : *order.settlementList)
        if (line.confirmStatus.value_or(0) != kShiftMappingFailedPayment) lines.push_back(&line);
    return lines;
}

// Fills the fields that order and refund lines share; the callers then add the person, which the
// entry is not asked for.
template <class Detail>
Detail shiftMappingServerLine(const data_module::ShiftHandoverOrderRecordDto& entry) {
    Detail detail;
    detail.number = entry.orderNumber.value_or("");
    detail.paymentMethod = entry.paymentTypeName.value_or(entry.paymentValue.value_or(""));
    detail.amount = shiftMappingAmount(entry.amount);
    detail.time = shiftDateOf(entry.orderTime).value_or(shiftMappingEpoch());
    return detail;
}

}  // namespace

// The whole text must be one number: " 42 " gives 42, while "42a" stops before the end and gives
// nullopt, as do an empty text and a number too large for 64 bits.
std::optional<int64_t> shiftIdNumber(const std::string& id) {
    const auto trimmed = QString::fromStdString(id).trimmed().toStdString();
    int64_t value = 0;
    const auto* end = trimmed.data() + trimmed.size();
    const auto [at, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// Blank text is not handed to the parser; a caller that needs a time supplies its own fallback.
std::optional<QDateTime> shiftDateOf(const std::optional<std::string>& text) {
    const auto trimmed = shiftMappingTrimmed(text);
    if (!trimmed) return std::nullopt;
    return zq_json_kit::parseDateTimeText(*trimmed);
}

// Merges a shift with an optional live summary. Sums and counts come from the summary first and
// from the shift second; identity, status, times, opening cash and counted cash are read from the
// shift alone.
ShiftHandoverRecord recordFromDto(const data_module::ShiftHandoverDto& shift,
                                  const data_module::ShiftHandoverDto* summary,
                                  const std::string& storeName) {
    static const data_module::ShiftHandoverDto kNoSummary;
    // An empty object takes the place of a missing summary, so the choices below fall through to
    // the shift without null checks.
    const auto& live = summary ? *summary : kNoSummary;
    ShiftHandoverRecord record;
    record.id = data_module::shiftIdText(shift).value_or("");
    record.shiftNo = shift.number ? *shift.number : shift.shiftNo.value_or("");
    record.cashierName = shift.cashierData ? shift.cashierData->name : "";
    // The nested store's name goes first, then the shift's own, then the name passed in by the
    // caller.
    if (shift.storeData && shift.storeData->storeName)
        record.storeName = *shift.storeData->storeName;
    else
        record.storeName = shift.storeName.value_or(storeName);
    // 0 is opened and 1 is closed; an absent or unknown status is shown as not opened.
    record.status = !shift.status        ? ShiftStatus::notOpened
                    : *shift.status == 0 ? ShiftStatus::opened
                    : *shift.status == 1 ? ShiftStatus::closed
                                         : ShiftStatus::notOpened;
    // The field is chosen by presence: a shiftStartTime that is there but unreadable leads to the
    // epoch, and openTime is not tried.
    const auto opened =
        shift.shiftStartTime ? shiftDateOf(shift.shiftStartTime) : shiftDateOf(shift.openTime);
    record.openedTime = opened.value_or(shiftMappingEpoch());
    // Unlike the opening time this may stay empty, so a shift not yet handed over has no made-up
    // time.
    record.handoverTime =
        shift.shiftEndTime ? shiftDateOf(shift.shiftEndTime) : shiftDateOf(shift.handoverTime);
    record.openingCash = shiftMappingAmount(shift.openingCash);
    record.actualCash = shiftMappingAmount(shift.actualCash);
    // Uses the figure and not the amount, so a missing expected cash stays missing in the record
    // instead of turning into "0".
    record.expectedCashAmount = shiftMappingFigure(shiftMappingFirst(live.expectedCash, shift.expectedCash));
    // The order of this list is the priority. With only orderAmount "80" in the summary and
    // totalSalesAmount "75" in the shift, the record gets "80".
    const std::optional<std::string>* orderAmounts[] = {&live.totalSalesAmount, &live.orderAmount,
                                                        &shift.totalSalesAmount, &shift.orderAmount};
    const auto firstPresent = [](const auto& list) -> std::optional<std::string> {
        // The first star reaches the optional, the second its text. A present but unreadable text
        // still ends the search and becomes "0".
        for (const auto* value : list)
            if (*value) return **value;
        return std::nullopt;
    };
    record.orderAmount = shiftMappingAmount(firstPresent(orderAmounts));
    const std::optional<std::string>* refundAmounts[] = {&live.refundTotal, &live.refundAmount,
                                                         &shift.refundTotal, &shift.refundAmount};
    record.refundAmount = shiftMappingAmount(firstPresent(refundAmounts));
    record.orderCount = shiftMappingFirst(live.orderCount, shift.orderCount).value_or(0);
    record.returnCount = shiftMappingFirst(live.returnCount, shift.returnCount).value_or(0);
    record.discountTotal = shiftMappingAmount(shiftMappingFirst(live.discountTotal, shift.discountTotal));
    record.cashSalesAmount = shiftMappingFigure(shiftMappingFirst(live.cashSales, shift.cashSales));
    record.cashRefundAmount = shiftMappingFigure(shiftMappingFirst(live.cashRefund, shift.cashRefund));
    // The remark serves as the reason when no variance reason was sent.
    record.varianceReason = shift.varianceReason ? shift.varianceReason : shift.remark;
    record.paymentSummaries = toPaymentSummaries(shiftMappingFirst(live.paymentList, shift.paymentList));
    return record;
}

std::vector<ShiftPaymentSummary> toPaymentSummaries(
    const std::optional<std::vector<data_module::ShiftHandoverPaymentDto>>& payments) {
    std::vector<ShiftPaymentSummary> summaries;
    if (!payments) return summaries;
    for (const auto& payment : *payments)
        summaries.push_back(shiftMappingSummary(payment, ShiftPaymentOrderType::retailOrder));
    return summaries;
}

// Does the same for the statistics, but the caller says what an untyped line is, so refund
// statistics can be marked as refunds.
std::vector<ShiftPaymentSummary> toStatSummaries(const data_module::ShiftHandoverPaymentStatDto& stats,
                                                 ShiftPaymentOrderType fallback) {
    std::vector<ShiftPaymentSummary> summaries;
    if (!stats.paymentStatList) return summaries;
    for (const auto& payment : *stats.paymentStatList)
        summaries.push_back(shiftMappingSummary(payment, fallback));
    return summaries;
}

// The server's page counts from 1 in this sum: with size 20 and total 45, page 2 covers 40 and has
// more, page 3 covers 60 and has none.
ShiftRecordPage toRecordPage(const data_module::ShiftHandoverRecordPageDto& page, int64_t requestedPage,
                             const std::string& storeName) {
    ShiftRecordPage result;
    if (page.data)
        for (const auto& shift : *page.data)
            result.records.push_back(recordFromDto(shift, nullptr, storeName));
    const auto count = static_cast<int64_t>(result.records.size());
    // Without a size the number of records received is used. If the total is missing too, page 1
    // reports no more; an empty page gives size 0, which also ends the paging.
    const int64_t size = page.size.value_or(count);
    result.pageIndex = page.current.value_or(requestedPage);
    result.total = page.total.value_or(count);
    result.hasMore = size > 0 && size * result.pageIndex < result.total;
    return result;
}

std::vector<ShiftOrderDetail> toOrderDetails(const data_module::ShiftHandoverOrderRecordPageDto& page,
                                             const std::string& userName) {
    std::vector<ShiftOrderDetail> details;
    if (!page.data) return details;
    for (const auto& entry : *page.data) {
        auto detail = shiftMappingServerLine<ShiftOrderDetail>(entry);
        detail.createdBy = userName;
        // These lines come from the server, so they count as synced, in contrast to those of
        // toLocalOrderDetails.
        detail.synced = true;
        details.push_back(std::move(detail));
    }
    return details;
}

std::vector<ShiftRefundDetail> toRefundDetails(const data_module::ShiftHandoverOrderRecordPageDto& page,
                                               const std::string& userName) {
    std::vector<ShiftRefundDetail> details;
    if (!page.data) return details;
    for (const auto& entry : *page.data) {
        auto detail = shiftMappingServerLine<ShiftRefundDetail>(entry);
        detail.refundBy = userName;
        details.push_back(std::move(detail));
    }
    return details;
}

// A match in either id field is enough. The order's ids are trimmed but shiftId is compared as
// given, so it should come without surrounding blanks.
bool belongsToShift(const data_module::OrdersVo& order, const std::string& shiftId) {
    if (!order.form || shiftId.empty()) return false;
    return shiftMappingTrimmed(order.form->shiftHandoverId) == shiftId ||
           shiftMappingTrimmed(order.form->shiftId) == shiftId;
}

// Gives one detail per paid line, all sharing the order's number, time and cashier: an order paid
// 30 in cash and 20 by card becomes two details.
std::vector<ShiftOrderDetail> toLocalOrderDetails(const data_module::OrdersVo& order,
                                                  const std::string& userName) {
    ShiftOrderDetail base;
    base.synced = false;
    base.createdBy = userName;
    base.time = shiftMappingEpoch();
    if (const auto& form = order.form) {
        base.number = shiftMappingTrimmed(form->number ? form->number : form->subNumber).value_or("");
        // The first time that is present decides, even if it cannot be read; then the epoch set
        // above stays and the later ones are not tried.
        const std::optional<std::string>* times[] = {&form->serverTime, &form->gmtCreate, &form->time};
        for (const auto* time : times)
            if (*time) {
                base.time = shiftDateOf(*time).value_or(shiftMappingEpoch());
                break;
            }
        if (form->cashierName) base.createdBy = *form->cashierName;
    }
    std::vector<ShiftOrderDetail> details;
    for (const auto* line : shiftMappingPaidLines(order)) {
        auto detail = base;
        detail.paymentMethod = line->paymentTypeDesc.value_or("");
        detail.amount = shiftMappingAmount(line->amount);
        details.push_back(std::move(detail));
    }
    // Reached when the order has no settlement lines or all of them failed. The order still shows
    // up once, with its whole amount and no payment method, so the result is never empty.
    if (details.empty()) {
        base.amount = shiftMappingOrderAmount(order);
        details.push_back(std::move(base));
    }
    return details;
}

// The grand total adds up order amounts while the method totals add up paid lines, so the two can
// differ: an order of 50 with 30 paid in cash and a failed line of 20 adds 50 to the one and 30 to
// the other.
LocalOrderSummary summarizeLocalOrders(const std::vector<data_module::OrdersVo>& orders) {
    core_module::CalculatorCore grand("0");
    core_module::CalculatorCore cash("0");
    // A list and not a map, so the methods keep the order in which they first appear.
    std::vector<std::pair<std::string, core_module::CalculatorCore>> perMethod;
    LocalOrderSummary summary;
    for (const auto& order : orders) {
        grand.add(shiftMappingOrderAmount(order));
        ++summary.orderCount;
        for (const auto* line : shiftMappingPaidLines(order)) {
            const auto name = line->paymentTypeDesc.value_or("");
            const auto amount = shiftMappingAmount(line->amount);
            auto found = std::find_if(perMethod.begin(), perMethod.end(),
                                      [&](const auto& entry) { return entry.first == name; });
            if (found == perMethod.end())
                found = perMethod.insert(perMethod.end(), {name, core_module::CalculatorCore("0")});
            found->second.add(amount);
            // Methods are grouped by their exact name, but cash is recognised without regard to
            // case or outer blanks: "Cash" and "CASH" make two summaries and both count in the
            // cash total.
            if (QString::fromStdString(name).trimmed().toLower() == QLatin1String("cash")) cash.add(amount);
        }
    }
    summary.cashTotal = cash.raw();
    summary.grandTotal = grand.raw();
    for (const auto& [name, total] : perMethod)
        summary.summaries.push_back({ShiftPaymentOrderType::retailOrder, name, total.raw()});
    return summary;
}

// Leaves the given record unchanged and returns a copy with the local sums added: expected cash
// "100" and local cash "30" make 130. The result must not be passed in again with the same orders,
// or they count twice.
ShiftHandoverRecord withLocalOrders(const ShiftHandoverRecord& record, const LocalOrderSummary& local) {
    using core_module::CalculatorCore;
    auto summaries = record.paymentSummaries;
    // Local lines are appended and not merged, so a method known to both sides appears twice.
    summaries.insert(summaries.end(), local.summaries.begin(), local.summaries.end());
    ShiftRecordFigures figures;
    // Reads through expectedCash() because the stored field may be empty.
    figures.expectedCashAmount = CalculatorCore(record.expectedCash()).add(local.cashTotal).raw();
    figures.orderAmount = CalculatorCore(record.orderAmount).add(local.grandTotal).raw();
    figures.orderCount = record.orderCount + local.orderCount;
    figures.cashSalesAmount = CalculatorCore(record.cashSales()).add(local.cashTotal).raw();
    return record.copyWith(std::move(summaries), figures);
}

// The fixed English locale keeps the digits the same whatever the system's language. The text
// carries no time zone; it is the date's own wall-clock time.
std::string shiftBodyDate(const QDateTime& date) {
    return QLocale(QLocale::English).toString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// Blank conditions are left out of the body instead of being sent as empty values.
nlohmann::ordered_json shiftHistoryBody(const ShiftHandoverFilter& filter, int64_t page, int64_t storeId) {
    const auto normal = filter.normalized();
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = page;
    body["size"] = 20;
    body["pageType"] = 1;
    body["retailerId"] = nlohmann::ordered_json::array({storeId});
    if (const auto keyword = shiftMappingTrimmed(normal.keyword))
        body["number"] = nlohmann::ordered_json::array({*keyword});
    if (const auto name = shiftMappingTrimmed(normal.cashierName)) body["cashierName"] = *name;
    if (const auto min = shiftMappingTrimmed(normal.amountMin)) body["orderAmountStart"] = *min;
    if (const auto max = shiftMappingTrimmed(normal.amountMax)) body["orderAmountEnd"] = *max;
    // The shiftStartTime and shiftEndTime keys both bound the opening time here; the handover time
    // has its own pair of keys.
    const std::pair<const char*, const std::optional<QDateTime>*> dates[] = {
        {"shiftStartTime", &normal.openStartTime},
        {"shiftEndTime", &normal.openEndTime},
        {"handoverStartTime", &normal.handoverStartTime},
        {"handoverEndTime", &normal.handoverEndTime},
    };
    for (const auto& [key, date] : dates)
        if (*date) body[key] = shiftBodyDate(**date);
    return body;
}

nlohmann::ordered_json shiftCloseBody(const ShiftHandoverRecord& shift, const std::string& actualCash,
                                      const std::optional<std::string>& remark, int64_t storeId,
                                      const std::string& cashierId) {
    // ordered_json keeps the keys in the order they are written below.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["storeId"] = storeId;
    body["shiftId"] = shift.id;
    // The three cash figures go through the record's methods, while the others are plain fields
    // that the mapping has already filled.
    body["cashSales"] = shift.cashSales();
    body["cashRefund"] = shift.cashRefund();
    body["expectedCash"] = shift.expectedCash();
    body["actualCash"] = actualCash;
    body["totalSalesAmount"] = shift.orderAmount;
    body["orderCount"] = shift.orderCount;
    body["returnCount"] = shift.returnCount;
    body["refundTotal"] = shift.refundAmount;
    body["discountTotal"] = shift.discountTotal;
    // Without a remark the key is missing altogether, not null.
    if (remark) body["remark"] = *remark;
    body["cashierId"] = cashierId;
    return body;
}

}  // namespace pos_module
