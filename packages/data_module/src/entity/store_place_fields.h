#pragma once

// The address and contact fields the store records hold alike (the point of sale's and the ERP's),
// declared once. A record names the list inside its PAVU_ENTITY body, with its own fields around
// it; its JSON keys are the field names in this order.
#define PAVU_STORE_PLACE_FIELDS                  \
    PAVU_FIELD(Opt<std::string>, provinceName);  \
    PAVU_FIELD(Opt<int64_t>, cityId);            \
    PAVU_FIELD(Opt<std::string>, cityName);      \
    PAVU_FIELD(Opt<int64_t>, regionId);          \
    PAVU_FIELD(Opt<std::string>, regionName);    \
    PAVU_FIELD(Opt<std::string>, detailAddress); \
    PAVU_FIELD(Opt<std::string>, contactName);   \
    PAVU_FIELD(Opt<std::string>, contactTel);    \
    PAVU_FIELD(Opt<std::string>, data)
