#pragma once

// The fields the records under a stock or sales document's header hold alike, declared once for
// both modules. A record names the list inside its PAVU_ENTITY body; it keeps its own name and
// converter, and its JSON keys are the field names in this order.

// The user who made a document; "filed" is spelt so by the server. Its "state" as `State`: a
// flag, or kept as it came.
#define PAVU_DOCUMENT_USER_FIELDS(State)    \
    PAVU_FIELD(Opt<int64_t>, id);           \
    PAVU_FIELD(Opt<std::string>, name);     \
    PAVU_FIELD(Opt<std::string>, username); \
    PAVU_FIELD(JsonValue, py);              \
    PAVU_FIELD(JsonValue, companyId);       \
    PAVU_FIELD(JsonValue, roleId);          \
    PAVU_FIELD(JsonValue, user);            \
    PAVU_FIELD(JsonValue, avatar);          \
    PAVU_FIELD(JsonValue, person);          \
    PAVU_FIELD(JsonValue, account);         \
    PAVU_FIELD(JsonValue, warehouse);       \
    PAVU_FIELD(JsonValue, filed);           \
    PAVU_FIELD(State, state);               \
    PAVU_FIELD(JsonValue, data)

// The five free texts of a header or a line.
#define PAVU_DOCUMENT_FREE_TEXT_FIELDS \
    PAVU_FIELD(Opt<std::string>, a);   \
    PAVU_FIELD(Opt<std::string>, b);   \
    PAVU_FIELD(Opt<std::string>, c);   \
    PAVU_FIELD(Opt<std::string>, d);   \
    PAVU_FIELD(Opt<std::string>, e)
