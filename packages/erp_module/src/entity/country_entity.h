#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The keys of a country record, in order; a district has the same ones. DisplayTime is the kind
// of "gmtCreateStr" and "gmtModifiedStr", the one way the two records differ. Declared once so
// that both records are written by the same key list.
#define PAVU_ERP_COUNTRY_FIELDS(DisplayTime)       \
    PAVU_FIELD(Opt<int64_t>, id);                  \
    PAVU_FIELD(Opt<std::string>, name);            \
    PAVU_FIELD(Opt<std::string>, countryCode);     \
    PAVU_FIELD(Opt<std::string>, mobileCodeLabel); \
    PAVU_FIELD(Opt<std::string>, mobileCode);      \
    PAVU_FIELD(Opt<std::string>, symbol);          \
    PAVU_FIELD(Opt<int64_t>, sort);                \
    PAVU_FIELD(Opt<std::string>, gmtCreate);       \
    PAVU_FIELD(DisplayTime, gmtCreateStr);         \
    PAVU_FIELD(Opt<std::string>, gmtModified);     \
    PAVU_FIELD(DisplayTime, gmtModifiedStr);       \
    PAVU_FIELD(Opt<bool>, isDeleted)

// A country of the ERP selectors (the data module has its own class of this name).
struct CountryEntity {
    PAVU_ENTITY(CountryEntity);
    PAVU_ERP_COUNTRY_FIELDS(Opt<std::string>);
};

// A district: a country's keys, its two display times taken as they came.
struct DistrictModel {
    PAVU_ENTITY(DistrictModel);
    PAVU_ERP_COUNTRY_FIELDS(JsonValue);
};

#undef PAVU_ERP_COUNTRY_FIELDS

}  // namespace erp_module
