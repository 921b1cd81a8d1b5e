#pragma once

// The fields the server's member record and the member the POS keeps hold alike, declared once.
// A record names a list inside its PAVU_ENTITY body, with its own fields around it; its JSON keys
// are the field names in this order.

// Where the member was registered and last bought, and by whom; its state.
#define PAVU_MEMBER_VISIT_FIELDS                    \
    PAVU_FIELD(Opt<int64_t>, storeId);              \
    PAVU_FIELD(Opt<std::string>, storeName);        \
    PAVU_FIELD(Opt<std::string>, lastOrderTime);    \
    PAVU_FIELD(Opt<std::string>, lastOrderTimeStr); \
    PAVU_FIELD(Opt<int64_t>, userId);               \
    PAVU_FIELD(Opt<std::string>, userName);         \
    PAVU_FIELD(Opt<bool>, status);                  \
    PAVU_FIELD(Opt<std::string>, registerDate);     \
    PAVU_FIELD(Opt<std::string>, registerDateStr)

// The member's gender, birthday and level, each with its text.
#define PAVU_MEMBER_PROFILE_FIELDS             \
    PAVU_FIELD(Opt<int64_t>, gender);          \
    PAVU_FIELD(Opt<std::string>, genderName);  \
    PAVU_FIELD(Opt<std::string>, birthday);    \
    PAVU_FIELD(Opt<std::string>, birthdayStr); \
    PAVU_FIELD(Opt<int64_t>, level);           \
    PAVU_FIELD(Opt<std::string>, levelName)
