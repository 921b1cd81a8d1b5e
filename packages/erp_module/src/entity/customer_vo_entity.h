#pragma once

#include "erp_module/src/entity/custom_field_value_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The body with which the customer editor saves a customer (and a customer's location is bound).
// Every key is written, an absent one as null; "id" is absent for a new customer.
struct CustomerVOEntity {
    PAVU_ENTITY(CustomerVOEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<int64_t>, customerCategoryId);
    PAVU_FIELD(Opt<int64_t>, priceGradeId);
    PAVU_FIELD(Opt<int64_t>, supplierId);
    PAVU_FIELD(Opt<std::string>, provinceName);
    PAVU_FIELD(Opt<std::string>, cityName);
    PAVU_FIELD(Opt<std::string>, regionName);
    PAVU_FIELD(Opt<std::string>, address);
    PAVU_FIELD(Opt<std::string>, email);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<std::string>, postalCode);
    PAVU_FIELD(Opt<int64_t>, countryId);
    PAVU_FIELD(Opt<int64_t>, peopleId);  // the responsible salesperson
    PAVU_FIELD(Opt<int64_t>, currencyId);
    PAVU_FIELD(Opt<std::string>, countryName);
    PAVU_FIELD(Opt<std::string>, contactPhone);
    PAVU_FIELD(Opt<std::string>, contactName);
    PAVU_FIELD(Opt<int64_t>, paybackPeriodConfigId);
    PAVU_FIELD(Opt<std::string>, locationLng);  // decimal text
    PAVU_FIELD(Opt<std::string>, locationLat);
    PAVU_FIELD(Opt<List<std::string>>, headImgList);
    PAVU_FIELD(Opt<std::string>, headImg);
    PAVU_FIELD(Opt<List<CustomFieldValueEntity>>, userField);
    PAVU_FIELD(Opt<std::string>, taxIdentificationNumber);
    PAVU_FIELD(Opt<int64_t>, customerType);
};

}  // namespace erp_module
