#pragma once

#include "data_module/src/entity/member_entity.h"
#include "data_module/src/vo/vo_read_error.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zq_json_kit {
class JsonTextWriter;
}  // namespace zq_json_kit

namespace data_module {

// The header of a local order body. Made with designated initialisers; every field stays
// assignable (the settlement, the refund and the shift lookup set them one by one). The reader
// sets every field from its key, so no default of a new header applies to a header read from JSON.
struct OrdersFormVo {
    std::optional<int64_t> id;  // the server's id; none for a new sale
    std::optional<int64_t> userId;
    std::optional<int64_t> enterpriseId;
    std::optional<std::string> cashierName;
    std::optional<int64_t> customerId;
    std::optional<int64_t> couponId;
    std::optional<std::string> couponAmount;
    std::optional<MemberEntity> customer;
    std::optional<int64_t> retailerId;
    std::optional<std::string> shiftId;
    std::optional<std::string> shiftHandoverId;
    std::optional<std::string> time;       // "yyyy-MM-dd"
    std::optional<std::string> number;     // order number: the row's "order_no"
    std::optional<std::string> subNumber;  // receipt number: the row's "receipt_no"
    std::optional<std::string> total;
    std::optional<std::string> actualRefundAmount;
    std::optional<std::string> discount;  // order discount including tax
    std::optional<std::string> excludingTaxDiscount;
    std::optional<std::string> taxAmount;
    std::optional<std::string> actual;  // due or paid
    std::optional<std::string> changeAmount;
    std::optional<std::string> data;    // the document's remark
    std::optional<std::string> status;  // document kind: code(POSDeskTab::orders) or code(POSDeskTab::refund)
    std::optional<std::string> gmtCreate;  // "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> promotionDiscountAmount;
    std::optional<int64_t> isTaxFree = 0;  // 1: a tax-free sale
    std::optional<std::string> uploadAt;
    std::optional<std::string> serverTime;  // when the sale was made, as the server knew it
    std::optional<int64_t> peopleId;        // the salesperson
    std::optional<int64_t> refundType;
    std::optional<std::string> originGoodTaxAmount;
    std::optional<int64_t> pointDeductPoints;
    std::optional<std::string> pointDeductAmount;
    std::optional<int64_t> pointDeductRuleId;
    std::optional<int64_t> orderType = 1;
    std::optional<int64_t> pointEarnPoints;
    std::optional<std::string> paidAmount;  // written only when set
    std::optional<int64_t> paymentStatus;
    std::optional<int64_t> orderStatus;
    std::optional<std::string> paymentRequestId;  // the online payment request of the sale or refund
    int64_t validInventory = 0;                   // written, never read; nothing changes it
    // Set by the settlement for a partly paid or credit sale.
    std::optional<std::string> paidDepositAmount;
    std::optional<std::string> balanceDueAmount;
    // In memory only.
    std::optional<std::string> actualAmount;  // the paid amount as the receipt and shift totals use it
    std::optional<std::string> returnTotal;
    std::optional<std::string> returnDiscount;
    std::optional<std::string> gmtCreateSecStr;
    std::optional<std::string> returnTimeSecStr;
    std::optional<std::string> peopleName;
    std::optional<std::vector<std::string>> paymentIdentifier;

    // Fails on a "paidAmount" or "paymentRequestId" that is no text, or a customer that does not
    // convert.
    static VoResult<OrdersFormVo> fromJson(const nlohmann::ordered_json& map);
    // Every key (null for none) except "paidAmount", which only when set; "nucleus" is always 2
    // and "versionCode" 1.
    nlohmann::ordered_json toJson() const;
    // The same map's compact text, written straight.
    void writeJsonText(zq_json_kit::JsonTextWriter& out) const;
    bool operator==(const OrdersFormVo&) const = default;
};

namespace vo_rules {
OrdersFormVo readOrdersFormVo(const nlohmann::ordered_json& map);
}  // namespace vo_rules

}  // namespace data_module
