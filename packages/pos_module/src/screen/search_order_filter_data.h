#pragma once

#include <QString>

#include <optional>

namespace pos_module {

// A chosen date range: the text its field shows and its first and last instants; none when empty.
struct SearchOrderDateRange {
    QString text;
    std::optional<QString> start;
    std::optional<QString> end;

    bool operator==(const SearchOrderDateRange&) const = default;
};

// A chosen option: the value a search sends and the label its field shows.
struct SearchOrderChoice {
    QString value;
    QString text;

    bool operator==(const SearchOrderChoice&) const = default;
};

// What a search of the order panel was given: the raw number text with its kind, and the rest as
// typed or chosen. Unnamed fields keep the empty filter's values.
struct SearchOrderFilterInput {
    QString number;
    int noKind = 0;
    QString memberId;
    QString memberName;
    SearchOrderDateRange createDate;
    SearchOrderChoice refundStatus;
    QString syncedOrderStatus;
    SearchOrderDateRange orderDate;
    SearchOrderChoice refundType;
    SearchOrderChoice promotionType;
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
    const SearchOrderDateRange& createDate() const { return fields_.createDate; }
    const SearchOrderChoice& refundStatus() const { return fields_.refundStatus; }
    const QString& syncedOrderStatus() const { return fields_.syncedOrderStatus; }
    const SearchOrderDateRange& orderDate() const { return fields_.orderDate; }
    const SearchOrderChoice& refundType() const { return fields_.refundType; }
    const SearchOrderChoice& promotionType() const { return fields_.promotionType; }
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
