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

    bool operator==(const SearchOrderFilterInput&) const = default;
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

    int noKind() const { return fields_.noKind; }
    const QString& orderNo() const { return orderNo_; }
    const QString& receiptNo() const { return receiptNo_; }
    const QString& memberId() const { return fields_.memberId; }
    const QString& memberName() const { return fields_.memberName; }
    const QString& createDateText() const { return fields_.createDateText; }
    const std::optional<QString>& startCreateDate() const { return fields_.startCreateDate; }
    const std::optional<QString>& endCreateDate() const { return fields_.endCreateDate; }
    const QString& refundStatus() const { return fields_.refundStatus; }
    const QString& refundStatusText() const { return fields_.refundStatusText; }
    const QString& syncedOrderStatus() const { return fields_.syncedOrderStatus; }
    const QString& orderDateText() const { return fields_.orderDateText; }
    const std::optional<QString>& startOrderDate() const { return fields_.startOrderDate; }
    const std::optional<QString>& endOrderDate() const { return fields_.endOrderDate; }
    const QString& refundType() const { return fields_.refundType; }
    const QString& refundTypeText() const { return fields_.refundTypeText; }
    const QString& promotionType() const { return fields_.promotionType; }
    const QString& promotionTypeText() const { return fields_.promotionTypeText; }
    const QString& serialNo() const { return fields_.serialNo; }
    const QString& note() const { return fields_.note; }
    bool clearData() const { return fields_.clearData; }
    const QString& productName() const { return fields_.productName; }
    const QString& minPrice() const { return fields_.minPrice; }
    const QString& maxPrice() const { return fields_.maxPrice; }
    const QString& peopleName() const { return fields_.peopleName; }
    const std::optional<int>& paymentStatus() const { return fields_.paymentStatus; }
    const std::optional<int>& retailOrderStatus() const { return fields_.retailOrderStatus; }

    bool operator==(const SearchOrderFilterData&) const = default;

private:
    // The number is filed under orderNo_ or receiptNo_; fields_.number stays empty.
    SearchOrderFilterInput fields_;
    QString orderNo_;
    QString receiptNo_;
};

}  // namespace pos_module
