#pragma once

#include "erp_module/src/entity/store_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A company with its stores (the data module has its own class of this name). Dates and amounts
// are plain texts and integers here.
struct CompanyEntity {
    PAVU_ENTITY(CompanyEntity);
    PAVU_FIELD(Opt<std::string>, id);  // text in this record
    PAVU_FIELD(Opt<std::string>, companyName);
    PAVU_FIELD(Opt<int64_t>, countryId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<std::string>, companyLogoImage);
    PAVU_FIELD(Opt<int64_t>, languageId);
    PAVU_FIELD(Opt<std::string>, languageName);
    PAVU_FIELD(Opt<int64_t>, isBan);
    PAVU_FIELD(Opt<int64_t>, decimalPlaces);
    PAVU_FIELD(Opt<std::string>, dateFormat);
    PAVU_FIELD(Opt<std::string>, fromat);  // spelt so by the server
    PAVU_FIELD(Opt<std::string>, currencySymbol);
    PAVU_FIELD(Opt<std::string>, currencyCode);
    PAVU_FIELD(Opt<int64_t>, dcountryId);
    PAVU_FIELD(std::string, financialStart) = "";
    PAVU_FIELD(Opt<List<StoreEntity>>, stores);
};

}  // namespace erp_module
