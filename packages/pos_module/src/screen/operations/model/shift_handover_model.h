#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

enum class ShiftStatus { notOpened, opened, closed };

enum class ShiftPaymentOrderType { retailOrder, retailRefundOrder };

QString shiftStatusName(ShiftStatus status);
// "Retail Order" / "Retail Refund Order" in the user's language.
QString shiftPaymentOrderTypeTitle(ShiftPaymentOrderType type);

// Amount of one order type and payment method in a shift.
struct ShiftPaymentSummary {
    ShiftPaymentOrderType orderType = ShiftPaymentOrderType::retailOrder;
    std::string paymentMethod;
    std::string amount = "0";

    bool operator==(const ShiftPaymentSummary&) const = default;
    QString toString() const;
};

// The figures a merge of waiting local orders replaces; an absent one keeps the record's.
struct ShiftRecordFigures {
    std::optional<std::string> orderAmount;
    std::optional<int64_t> orderCount;
    std::optional<std::string> cashSalesAmount;
    std::optional<std::string> expectedCashAmount;
};

// One shift. Amounts are decimal texts; the derived figures are computed from the fields on every
// read, at the currency's digits, so they can never drift from them.
struct ShiftHandoverRecord {
    std::string id;
    std::string shiftNo;
    std::string cashierName;
    std::string storeName;
    ShiftStatus status = ShiftStatus::notOpened;
    QDateTime openedTime;
    std::optional<QDateTime> handoverTime;
    std::string openingCash = "0";
    std::string actualCash = "0";
    std::string orderAmount = "0";
    std::string refundAmount = "0";
    int64_t orderCount = 0;
    int64_t returnCount = 0;
    std::string discountTotal = "0";
    std::optional<std::string> cashSalesAmount;
    std::optional<std::string> cashRefundAmount;
    std::optional<std::string> expectedCashAmount;
    std::optional<std::string> varianceReason;
    std::vector<ShiftPaymentSummary> paymentSummaries;

    std::string expectedCash() const;
    std::string cashVariance() const;
    std::string netAmount() const;
    std::string cashSales() const;
    std::string cashRefund() const;

    ShiftHandoverRecord copyWith(std::vector<ShiftPaymentSummary> summaries,
                                 ShiftRecordFigures figures = {}) const;

    bool operator==(const ShiftHandoverRecord&) const = default;
    QString toString() const;
};

// One payment line of a retail order of a shift; `synced` is false for an order still waiting in
// the local order table.
struct ShiftOrderDetail {
    std::string number;
    std::string paymentMethod;
    std::string amount = "0";
    QDateTime time;
    std::string createdBy;
    bool synced = true;

    bool operator==(const ShiftOrderDetail&) const = default;
};

// One payment line of a refund order of a shift (from the server only).
struct ShiftRefundDetail {
    std::string number;
    std::string paymentMethod;
    std::string amount = "0";
    QDateTime time;
    std::string refundBy;

    bool operator==(const ShiftRefundDetail&) const = default;
};

// The criteria of the shift history; every one optional.
struct ShiftHandoverFilter {
    std::optional<std::string> keyword;  // searched as the shift number
    std::optional<std::string> cashierName;
    std::optional<QDateTime> openStartTime;
    std::optional<QDateTime> openEndTime;
    std::optional<QDateTime> handoverStartTime;
    std::optional<QDateTime> handoverEndTime;
    std::optional<std::string> amountMin;
    std::optional<std::string> amountMax;

    // With both amounts given and the minimum above the maximum, the two exchanged.
    ShiftHandoverFilter normalized() const;

    bool operator==(const ShiftHandoverFilter&) const = default;
    QString toString() const;
};

// One page of the history.
struct ShiftRecordPage {
    int64_t pageIndex = 1;
    int64_t total = 0;
    bool hasMore = false;
    std::vector<ShiftHandoverRecord> records;

    bool operator==(const ShiftRecordPage&) const = default;
};

}  // namespace pos_module
