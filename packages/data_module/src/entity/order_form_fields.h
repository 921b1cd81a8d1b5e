#pragma once

// The fields an order's header holds alike in the order record pages and in the order detail,
// declared once. A record names a list inside its PAVU_ENTITY body, with its own fields around it;
// its JSON keys are the field names in this order.

// Who sold, the order's notes and numbering kind, and its payment and order state (orderStatus:
// 1 uncompleted, 2 completed, 3 cancelled).
#define PAVU_ORDER_STATE_FIELDS              \
    PAVU_FIELD(Opt<int64_t>, userId);        \
    PAVU_FIELD(Opt<std::string>, userName);  \
    PAVU_FIELD(Opt<std::string>, data);      \
    PAVU_FIELD(Opt<int64_t>, nucleus);       \
    PAVU_FIELD(Opt<int64_t>, paymentStatus); \
    PAVU_FIELD(Opt<int64_t>, orderStatus)

// The amount, whose company it is, and when it was made and last changed.
#define PAVU_ORDER_STAMP_FIELDS                    \
    PAVU_FIELD(Opt<std::string>, amount);          \
    PAVU_FIELD(Opt<int64_t>, companyId);           \
    PAVU_FIELD(Opt<int64_t>, enterpriseId);        \
    PAVU_FIELD(Opt<std::string>, gmtCreate);       \
    PAVU_FIELD(Opt<std::string>, gmtCreateSecStr); \
    PAVU_FIELD(Opt<std::string>, gmtModified)

// The order's eTIMS push: its state, code and why it failed.
#define PAVU_ORDER_ETIMS_FIELDS                \
    PAVU_FIELD(Opt<int64_t>, etimsPushStatus); \
    PAVU_FIELD(Opt<std::string>, etimsCode);   \
    PAVU_FIELD(Opt<std::string>, etimsFailRemark)
