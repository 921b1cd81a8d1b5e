#pragma once

#include <QString>

#include <optional>

namespace pos_module {

// What a search of the order panel was given: the raw number text with its kind, and the rest as
// typed or chosen. Unnamed fields keep the empty filter's values.
struct SearchOrderFilterInput {
    QString number;
    int noKind = 0;
    QString memberId;
    QString memberName;
    QString createDateText;
    std::optional<QString> startCreateDate;
    std::optional<QString> endCreateDate;
    QString refundStatus;
    QString refundStatusText;
    QString syncedOrderStatus;
    QString orderDateText;
    std::optional<QString> startOrderDate;
    std::optional<QString> endOrderDate;
    QString refundType;
    QString refundTypeText;
    QString promotionType;
    QString promotionTypeText;
    QString serialNo;
    QString note;
    bool clearData = false;
    QString productName;
    QString minPrice;
    QString maxPrice;
    QString peopleName;
    std::optional<int> paymentStatus;
    std::optional<int> retailOrderStatus;
};

// The filter of the order history and refund lists, handed from the search panel to its owner.
// Built once and never changed; two filters are equal when every field is.
class SearchOrderFilterData {
public:
    static constexpr int kRetailOrderNo = 0;
    static constexpr int kReceiptNo = 1;

    // The empty filter.
    SearchOrderFilterData() = default;
    // Trims the number, serial, product, amount and people texts and files the number under its
    // kind; the member name and the note stay as typed.
    explicit SearchOrderFilterData(SearchOrderFilterInput input);
    // A filter of one retail order number (a refund started from an order).
    static SearchOrderFilterData ofOrderNo(const QString& orderNo);
    static const SearchOrderFilterData& empty();

    int noKind() const { return noKind_; }
    const QString& orderNo() const { return orderNo_; }
    const QString& receiptNo() const { return receiptNo_; }
    const QString& memberId() const { return memberId_; }
    const QString& memberName() const { return memberName_; }
    const QString& createDateText() const { return createDateText_; }
    const std::optional<QString>& startCreateDate() const { return startCreateDate_; }
    const std::optional<QString>& endCreateDate() const { return endCreateDate_; }
    const QString& refundStatus() const { return refundStatus_; }
    const QString& refundStatusText() const { return refundStatusText_; }
    const QString& syncedOrderStatus() const { return syncedOrderStatus_; }
    const QString& orderDateText() const { return orderDateText_; }
    const std::optional<QString>& startOrderDate() const { return startOrderDate_; }
    const std::optional<QString>& endOrderDate() const { return endOrderDate_; }
    const QString& refundType() const { return refundType_; }
    const QString& refundTypeText() const { return refundTypeText_; }
    const QString& promotionType() const { return promotionType_; }
    const QString& promotionTypeText() const { return promotionTypeText_; }
    const QString& serialNo() const { return serialNo_; }
    const QString& note() const { return note_; }
    bool clearData() const { return clearData_; }
    const QString& productName() const { return productName_; }
    const QString& minPrice() const { return minPrice_; }
    const QString& maxPrice() const { return maxPrice_; }
    const QString& peopleName() const { return peopleName_; }
    const std::optional<int>& paymentStatus() const { return paymentStatus_; }
    const std::optional<int>& retailOrderStatus() const { return retailOrderStatus_; }

    bool operator==(const SearchOrderFilterData&) const = default;

private:
    int noKind_ = kRetailOrderNo;
    QString orderNo_;
    QString receiptNo_;
    QString memberId_;
    QString memberName_;
    QString createDateText_;
    std::optional<QString> startCreateDate_;
    std::optional<QString> endCreateDate_;
    QString refundStatus_;
    QString refundStatusText_;
    QString syncedOrderStatus_;
    QString orderDateText_;
    std::optional<QString> startOrderDate_;
    std::optional<QString> endOrderDate_;
    QString refundType_;
    QString refundTypeText_;
    QString promotionType_;
    QString promotionTypeText_;
    QString serialNo_;
    QString note_;
    bool clearData_ = false;
    QString productName_;
    QString minPrice_;
    QString maxPrice_;
    QString peopleName_;
    std::optional<int> paymentStatus_;
    std::optional<int> retailOrderStatus_;
};

}  // namespace pos_module
