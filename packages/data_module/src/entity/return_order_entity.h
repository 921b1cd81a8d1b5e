#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// The refund document of a POS sale as an order record carries it ("posSaleReturnOrder").
// Amounts are held as exact decimal text and written back as JSON numbers with their decimals;
// the two point counts are whole numbers.
struct ReturnOrderEntity {
    PAVU_ENTITY(ReturnOrderEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, customerId);
    PAVU_FIELD(Opt<int64_t>, retailerId);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, discount);
    PAVU_FIELD(Opt<std::string>, excludingTaxDiscount);
    PAVU_FIELD(Opt<std::string>, taxAmount);
    PAVU_FIELD(Opt<std::string>, excludingTaxAmount);
    PAVU_FIELD(Opt<std::string>, promotionDiscountAmount);
    PAVU_FIELD(Opt<std::string>, actual);
    PAVU_FIELD(Opt<std::string>, changeAmount);
    PAVU_FIELD(Opt<std::string>, actualRefundAmount);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<std::string>, userName);  // shown as "Refund By"
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<int64_t>, nucleus);
    PAVU_FIELD(Opt<int64_t>, inventoryStatus);
    PAVU_FIELD(JsonValue, inventoryTime);
    PAVU_FIELD(Opt<std::string>, amount);
    PAVU_FIELD(Opt<int64_t>, versionCode);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<int64_t>, platformType);
    PAVU_FIELD(Opt<std::string>, osType);
    PAVU_FIELD(Opt<std::string>, appVersion);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtModified);
    PAVU_FIELD(Opt<int64_t>, isDeleted);
    PAVU_FIELD(Opt<int64_t>, peopleId);
    PAVU_FIELD(Opt<int64_t>, refundType);
    PAVU_FIELD(Opt<std::string>, originGoodTaxAmount);
    PAVU_FIELD(Opt<int64_t>, refundEarnPoints);
    PAVU_FIELD(Opt<int64_t>, refundDeductPoints);
    PAVU_FIELD(Opt<std::string>, refundDeductAmount);
    PAVU_FIELD(Opt<int64_t>, etimsPushStatus);  // push of the refund to the tax authority
    PAVU_FIELD(Opt<std::string>, etimsCode);
    PAVU_FIELD(Opt<std::string>, etimsFailRemark);

    static void afterRead(ReturnOrderEntity& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

}  // namespace data_module
