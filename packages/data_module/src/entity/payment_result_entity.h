#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/order_detail_entity.h"

namespace data_module {

// The order as the server stored it when the counter saved it or paid its balance. The server
// sends total, discount, excludingTaxDiscount, changeAmount and promotionDiscountAmount as
// numbers: they are held as exact decimal text and written back as numbers with their decimals.
struct PaymentResultEntity {
    PAVU_ENTITY(PaymentResultEntity);
    PAVU_FIELD(Opt<int64_t>, id);  // the order's id on the server
    PAVU_FIELD(Opt<int64_t>, customerId);
    PAVU_FIELD(Opt<int64_t>, retailerId);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, number);  // the order number
    PAVU_FIELD(Opt<std::string>, subNumber);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, discount);
    PAVU_FIELD(Opt<std::string>, excludingTaxDiscount);
    PAVU_FIELD(Opt<double>, taxAmount);
    PAVU_FIELD(Opt<double>, excludingTaxAmount);
    PAVU_FIELD(Opt<std::string>, actual);  // the amount charged, decimal text
    PAVU_FIELD(Opt<std::string>, changeAmount);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<int64_t>, nucleus);
    PAVU_FIELD(JsonValue, ment);
    PAVU_FIELD(JsonValue, mentTime);
    PAVU_FIELD(Opt<int64_t>, versionCode);
    PAVU_FIELD(JsonValue, refundStatus);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<int64_t>, platformType);
    PAVU_FIELD(Opt<std::string>, osType);
    PAVU_FIELD(Opt<std::string>, appVersion);
    PAVU_FIELD(Opt<int64_t>, isTaxFree);  // 1 or 0, not a flag
    PAVU_FIELD(Opt<std::string>, uploadAt);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(JsonValue, gmtModified);
    PAVU_FIELD(JsonValue, isDeleted);
    PAVU_FIELD(Opt<std::string>, promotionDiscountAmount);
    PAVU_FIELD(JsonValue, peopleId);
    PAVU_FIELD(JsonValue, refundType);
    PAVU_FIELD(Opt<double>, originGoodTaxAmount);
    PAVU_FIELD(Opt<double>, goodsCost);
    PAVU_FIELD(Opt<double>, grossProfit);
    PAVU_FIELD(Opt<double>, grossMargin);
    PAVU_FIELD(Opt<std::string>, promotionType);
    PAVU_FIELD(Opt<int64_t>, firstOrder);
    PAVU_FIELD(Opt<int64_t>, orderType);
    PAVU_FIELD(Opt<int64_t>, pointDeductPoints);
    PAVU_FIELD(Opt<std::string>, pointDeductAmount);  // what the points paid, decimal text
    PAVU_FIELD(Opt<int64_t>, pointDeductRuleId);
    PAVU_FIELD(Opt<int64_t>, pointEarnPoints);
    PAVU_FIELD(Opt<int64_t>, pointEarnRuleId);
    PAVU_FIELD(Opt<List<OrderDetailSettlementList>>, settlement);  // replaces the local order's payments

    static void afterRead(PaymentResultEntity& result, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

}  // namespace data_module
