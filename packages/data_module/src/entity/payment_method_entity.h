#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// One settlement record of the store; the sales dashboard charts amount by paymentTypeDesc.
// Most keys come in whatever kind the server chose and go back the same.
struct PaymentMethodEntity {
    PAVU_ENTITY(PaymentMethodEntity);
    PAVU_FIELD(JsonValue, id);
    PAVU_FIELD(JsonValue, time);
    PAVU_FIELD(JsonValue, timeStr);
    PAVU_FIELD(JsonValue, orderId);
    PAVU_FIELD(JsonValue, orderNumber);
    PAVU_FIELD(JsonValue, number);
    PAVU_FIELD(Opt<int64_t>, retailerId);
    PAVU_FIELD(Opt<int64_t>, paymentType);
    PAVU_FIELD(Opt<std::string>, paymentTypeDesc);  // the chart's label
    PAVU_FIELD(JsonValue, channelType);
    PAVU_FIELD(JsonValue, channelTypeDesc);
    PAVU_FIELD(Opt<double>, amount);  // the chart's value
    PAVU_FIELD(JsonValue, confirmStatus);
    PAVU_FIELD(JsonValue, orderType);
    PAVU_FIELD(JsonValue, orderTypeName);
    PAVU_FIELD(JsonValue, subNumber);
    PAVU_FIELD(JsonValue, paymentValue);
    PAVU_FIELD(JsonValue, isDefault);
};

}  // namespace data_module
