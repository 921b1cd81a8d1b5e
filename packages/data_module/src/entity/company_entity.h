/*
 * Declares the record of one company as a list of entity fields, with its stores nested inside.
 * Plain fields hold 0 or an empty text until set, while Opt fields can also hold nothing, so code
 * that reads them must handle the missing case.
 */
#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/store_entity.h"

namespace data_module {

// A company of an enterprise, with its currency, date and time-zone settings and its stores.
struct CompanyEntity {
    PAVU_ENTITY(CompanyEntity);
    // A text, separate from the numeric companyId below; setting one leaves the other as it was.
    PAVU_FIELD(std::string, id);
    PAVU_FIELD(int64_t, companyId) = 0;
    PAVU_FIELD(std::string, companyName);
    PAVU_FIELD(std::string, companyPhone);
    PAVU_FIELD(std::string, companyEmail);
    PAVU_FIELD(std::string, companyAddress);
    PAVU_FIELD(Opt<int64_t>, countryId);
    PAVU_FIELD(int64_t, enterpriseId) = 0;
    PAVU_FIELD(int64_t, currencyId) = 0;
    PAVU_FIELD(Opt<std::string>, companyLogoImage);
    PAVU_FIELD(Opt<int64_t>, languageId);
    PAVU_FIELD(Opt<std::string>, languageName);
    PAVU_FIELD(int64_t, isBan) = 0;
    PAVU_FIELD(Opt<int64_t>, decimalPlaces);
    PAVU_FIELD(Opt<std::string>, dateFormat);
    PAVU_FIELD(Opt<std::string>, fromat);  // the server spells it so
    PAVU_FIELD(Opt<std::string>, currencySymbol);
    PAVU_FIELD(Opt<std::string>, currencyCode);
    PAVU_FIELD(Opt<int64_t>, dcountryId);
    PAVU_FIELD(Opt<std::string>, financialStart);
    PAVU_FIELD(Opt<int64_t>, multiCurrency);
    // No list and an empty list are different values here.
    PAVU_FIELD(Opt<List<StoreEntity>>, stores);
    PAVU_FIELD(Opt<std::string>, countryCode);
    PAVU_FIELD(Opt<std::string>, countryName);
    PAVU_FIELD(Opt<int64_t>, timeZoneId);
    PAVU_FIELD(Opt<std::string>, timeZoneName);
    PAVU_FIELD(Opt<Number>, timeZone);
};

}  // namespace data_module
