#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// The server's record of one online payment. `payStatus`: 101 and 201 in progress, 301 paid,
// 401 failed. Keys spelled as the server spells them ("payTypeld" with a lower-case l,
// "payTypeChannelid").
struct OnlinePaymentEntity {
    PAVU_ENTITY(OnlinePaymentEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<int64_t>, retailerId);
    PAVU_FIELD(Opt<std::string>, businessNumber);
    PAVU_FIELD(Opt<std::string>, businessType);
    PAVU_FIELD(Opt<std::string>, paymentIdentifier);
    PAVU_FIELD(JsonValue, customerId);
    PAVU_FIELD(Opt<int64_t>, payTypeld);
    PAVU_FIELD(Opt<std::string>, payTypeValue);
    PAVU_FIELD(Opt<int64_t>, payTypeChannelid);
    PAVU_FIELD(Opt<std::string>, payTypeChannelValue);
    PAVU_FIELD(Opt<std::string>, platformNumber);
    PAVU_FIELD(Opt<int64_t>, payAccountType);
    PAVU_FIELD(Opt<std::string>, payAccount);
    PAVU_FIELD(JsonValue, accountName);
    PAVU_FIELD(Opt<std::string>, payAmount);  // exact decimal text, written as a number
    PAVU_FIELD(Opt<int64_t>, payStatus);
    PAVU_FIELD(JsonValue, confirmStatus);
    PAVU_FIELD(JsonValue, isAbnormal);
    PAVU_FIELD(JsonValue, failedReason);
    PAVU_FIELD(JsonValue, completedTime);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(JsonValue, gmtModified);
    PAVU_FIELD(JsonValue, isDeleted);

    static void afterRead(OnlinePaymentEntity& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

}  // namespace data_module
