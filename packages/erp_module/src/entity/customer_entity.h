#pragma once

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_value_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/sale_shipping_address_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace erp_module {

// The ERP customer as the server returns it, nested as "customerData" in most documents. Every
// field starts absent; a copy is made by writing it and reading the map back. One customer is one
// id: equal and hashed by it alone, whatever else the records hold.
struct CustomerEntity {
    PAVU_ENTITY_OWN_EQUALITY(CustomerEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, email);
    PAVU_FIELD(Opt<std::string>, genderName);
    PAVU_FIELD(Opt<std::string>, balance);  // decimal text
    PAVU_FIELD(Opt<std::string>, contactName);
    PAVU_FIELD(Opt<std::string>, contactPhone);
    PAVU_FIELD(Opt<std::string>, countryName);
    PAVU_FIELD(Opt<int64_t>, countryId);
    PAVU_FIELD(Opt<std::string>, provinceName);
    PAVU_FIELD(Opt<std::string>, cityName);
    PAVU_FIELD(Opt<std::string>, regionName);
    PAVU_FIELD(Opt<std::string>, address);  // street address
    PAVU_FIELD(Opt<int64_t>, paybackPeriodConfigId);
    PAVU_FIELD(Opt<std::string>, paybackPeriodConfigName);
    PAVU_FIELD(Opt<std::string>, postalCode);
    PAVU_FIELD(Opt<std::string>, data);  // notes
    PAVU_FIELD(Opt<int64_t>, customerCategoryId);
    PAVU_FIELD(Opt<int64_t>, supplierId);
    PAVU_FIELD(Opt<std::string>, headImg);
    PAVU_FIELD(Opt<List<std::string>>, headImgList);
    PAVU_FIELD(Opt<int64_t>, peopleId);  // the responsible salesperson's employee id
    PAVU_FIELD(Opt<std::string>, salesmanName);
    PAVU_FIELD(Opt<std::string>, locationLat);
    PAVU_FIELD(Opt<std::string>, locationLng);
    PAVU_FIELD(Opt<std::string>, distance);
    PAVU_FIELD(Opt<BaseCategoryEntity>, customerCategoryData);
    PAVU_FIELD(Opt<PriceGradeEntity>, gradeData);
    PAVU_FIELD(Opt<int64_t>, auditStatus);
    PAVU_FIELD(Opt<bool>, state);  // true: enabled
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<std::string>, availableQuota);  // decimal text
    PAVU_FIELD(Opt<List<CustomFieldValueEntity>>, userField);
    PAVU_FIELD(Opt<int64_t>, currencyId);
    PAVU_FIELD(Opt<std::string>, currencyCode);
    PAVU_FIELD(Opt<CurrencyEntity>, currencyDTO);
    PAVU_FIELD(Opt<int64_t>, customerType);  // 1 business, 2 individual
    PAVU_FIELD(Opt<std::string>, taxIdentificationNumber);
    PAVU_FIELD(Opt<SaleShippingAddressEntity>, defaultDeliveryAddress);

    // Street, region, city, province and country joined by "," without blanks; absent and empty
    // parts left out.
    std::string fullAddress() const;

    bool operator==(const CustomerEntity& other) const { return id == other.id; }
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::CustomerEntity> {
    std::size_t operator()(const erp_module::CustomerEntity& customer) const noexcept {
        return std::hash<std::optional<int64_t>>{}(customer.id);
    }
};
