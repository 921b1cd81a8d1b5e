#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// The counter rule: prefix, start number of the day and width of the number part. In force only
// while `state` is true.
struct OrderRuleSaleOrderRuleList {
    PAVU_ENTITY(OrderRuleSaleOrderRuleList);
    PAVU_FIELD(Opt<int64_t>, nums);  // the first document of a day gets it; 1 when absent
    PAVU_FIELD(Opt<std::string>, text);
    PAVU_FIELD(Opt<int64_t>, digit);  // filled with "0" on the left, never cut
    PAVU_FIELD(Opt<bool>, state);
};

// The date rule: prefix, date pattern ("ymd", "his", anything else the full date and time) and
// width of the sequence part. `state` is carried only: the date rule serves whatever it says.
struct OrderRuleSaleOrderRuleTime {
    PAVU_ENTITY(OrderRuleSaleOrderRuleTime);
    PAVU_FIELD(Opt<std::string>, text);
    PAVU_FIELD(Opt<std::string>, format);
    PAVU_FIELD(Opt<int64_t>, digit);
    PAVU_FIELD(Opt<bool>, state);
};

// The rule of the documents the counter numbers itself.
struct OrderRuleSaleOrderRule {
    PAVU_ENTITY(OrderRuleSaleOrderRule);
    PAVU_FIELD(Opt<OrderRuleSaleOrderRuleList>, list);  // one record, not a list
    PAVU_FIELD(Opt<OrderRuleSaleOrderRuleTime>, time);
};

// The document-number rules of a company. Kept in the enterprise database as the text written
// here and read back with fromJson, so the two must give back every value.
struct OrderRuleEntity {
    PAVU_ENTITY(OrderRuleEntity);
    PAVU_FIELD(Opt<OrderRuleSaleOrderRule>, saleOrderRule);
    PAVU_FIELD(JsonValue, returnOrderRule);  // never read here: kept as the server sent it
};

}  // namespace data_module
