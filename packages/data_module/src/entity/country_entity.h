#pragma once

#include "data_module/generated/json/json_field.h"

namespace service_module {
struct OpenCountry;
}

namespace data_module {

// A country with its dialling code, as the sign-in, sign-up and country pages list it.
struct CountryEntity {
    PAVU_ENTITY(CountryEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, countryCode);  // in lower case, the name of the flag picture
    PAVU_FIELD(Opt<std::string>, mobileCodeLabel);
    PAVU_FIELD(Opt<std::string>, mobileCode);  // dialling code
    PAVU_FIELD(Opt<std::string>, symbol);
    PAVU_FIELD(Opt<int64_t>, sort);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(JsonValue, gmtCreateStr);
    PAVU_FIELD(Opt<std::string>, gmtModified);
    PAVU_FIELD(JsonValue, gmtModifiedStr);
    PAVU_FIELD(Opt<bool>, isDeleted);

    // The country as other modules receive it: 0 and empty texts for what is missing.
    service_module::OpenCountry toOpenCountry() const;
};

}  // namespace data_module
