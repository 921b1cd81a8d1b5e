#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The shipping address stored on a document (and a customer's default delivery address). The
// address fields always hold a value, so a document or customer is writable whatever the server
// left out; the carrier keys are those of CarrierEntity.
struct SaleShippingAddressEntity {
    PAVU_ENTITY(SaleShippingAddressEntity);
    PAVU_FIELD(std::string, orderType) = preset<std::string>;  // kind of the holding document
    PAVU_FIELD(int64_t, orderId) = preset<int64_t>;
    PAVU_FIELD(int64_t, addressId) = preset<int64_t>;  // the address-book entry it came from
    PAVU_FIELD(int64_t, countryId) = preset<int64_t>;
    PAVU_FIELD(std::string, countryCode) = preset<std::string>;
    PAVU_FIELD(std::string, countryName) = preset<std::string>;
    PAVU_FIELD(int64_t, provinceId) = preset<int64_t>;
    PAVU_FIELD(std::string, provinceName) = preset<std::string>;
    PAVU_FIELD(int64_t, cityId) = preset<int64_t>;
    PAVU_FIELD(std::string, cityName) = preset<std::string>;
    PAVU_FIELD(int64_t, regionId) = preset<int64_t>;
    PAVU_FIELD(std::string, regionName) = preset<std::string>;
    PAVU_FIELD(std::string, detailAddress) = preset<std::string>;
    PAVU_FIELD(std::string, contactName) = preset<std::string>;
    PAVU_FIELD(std::string, contactPhone) = preset<std::string>;
    PAVU_FIELD(Opt<int64_t>, carrierId);
    PAVU_FIELD(Opt<std::string>, carrierName);
    PAVU_FIELD(Opt<std::string>, driverName);
    PAVU_FIELD(Opt<std::string>, driverPhone);
    PAVU_FIELD(Opt<std::string>, licensePlate);

    // Street, city, province and country joined by ", ", the empty ones left out.
    std::string fullAddress() const;
};

}  // namespace erp_module
