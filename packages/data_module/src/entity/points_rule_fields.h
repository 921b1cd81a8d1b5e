#pragma once

// The fields every member-points rule of the server opens with, declared once: which rule, its
// kind, name and state, and when it holds. A record names the list inside its PAVU_ENTITY body,
// with its own fields after it; its JSON keys are the field names in this order.
#define PAVU_POINTS_RULE_FIELDS                  \
    PAVU_FIELD(Opt<int64_t>, ruleId);            \
    PAVU_FIELD(Opt<std::string>, ruleType);      \
    PAVU_FIELD(Opt<std::string>, ruleName);      \
    PAVU_FIELD(Opt<int64_t>, status);            \
    PAVU_FIELD(Opt<std::string>, startTime);     \
    PAVU_FIELD(Opt<std::string>, endTime);       \
    PAVU_FIELD(Opt<std::string>, effectiveTime); \
    PAVU_FIELD(JsonValue, invalidTime)
